// Feeds arbitrary files to the reader of the local sign-in account (SignInAccount.json): it must refuse
// or accept without a fault, and an account it accepts must write and read back as the same account.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/SignInLocal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<platform::SignInAccount> account = platform::ParseSignInAccount(text);
  if (!account) return 0;
  if (account->openId.empty() || account->unionId.empty()) __builtin_trap();
  const std::optional<platform::SignInAccount> again =
      platform::ParseSignInAccount(platform::SignInAccountText(*account));
  if (!again || again->openId != account->openId || again->unionId != account->unionId ||
      again->name != account->name) {
    __builtin_trap();
  }
  return 0;
}
