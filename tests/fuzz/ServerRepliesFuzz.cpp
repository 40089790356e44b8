// Feeds arbitrary reply bodies to the client's readers of the game server's replies: the sign-in,
// time and gift-code readers and the cloud upload's reply handler must take anything without a fault. (The
// cloud load's copy has its own target, fuzz_cloud_copy.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "foundation/ServerReplies.h"
#include "foundation/ServerReply.h"
#include "player/CloudSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<LoginReply> reply = ReadLoginReply(text)) {
    // The link is the fifth field: it never holds the separator.
    if (reply->groupLink.find('#') != std::string::npos) __builtin_trap();
  }
  if (const std::optional<GiftCodeReply> reply = ReadGiftCodeReply(text)) {
    // Gifts come only with status 200, and the content is one '#'-free field.
    if ((reply->status != 200 && !reply->gifts.empty()) || reply->content.find('#') != std::string::npos)
      __builtin_trap();
    // Every entry of a status-200 content is either paid or set aside, none lost and none made up.
    const size_t entries =
        reply->status != 200 || reply->content.empty()
            ? 0
            : static_cast<size_t>(std::count(reply->content.begin(), reply->content.end(), '$')) + 1;
    if (reply->gifts.size() + reply->skipped.size() != entries) __builtin_trap();
  }
  ParseReplyInt(text);
  HttpBody body;
  body.text = std::string(text);
  CloudSave::CloudSaveCallBack(std::nullopt, body);
  return 0;
}
