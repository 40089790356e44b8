// Feeds arbitrary bodies to the server's form parser: it must refuse with BadRequest or accept, never
// fault, and every field the game's requests read must then be readable or refused the same way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/BadRequest.h"
#include "server/FormFields.h"

namespace {

constexpr std::string_view kNames[] = {"open_id", "union_id", "tap_name", "jinqian",    "token",
                                       "error",   "content",  "code",     "update_code"};

void ReadEveryField(const server::FormFields& form) {
  for (const std::string_view name : kNames) {
    try {
      const std::string& text = form.Text(name, server::TextRule{64});
      if (text.size() > 64) __builtin_trap();
    } catch (const server::BadRequest&) {
    }
    try {
      form.Int(name);
    } catch (const server::BadRequest&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  try {
    ReadEveryField(server::FormFields::Parse(body));
  } catch (const server::BadRequest& refused) {
    if (refused.status() != 400) __builtin_trap();
  }
  return 0;
}
