#pragma once

#include <string>
#include <string_view>

namespace server {

// The signature a cloud upload carries: the MD5 (32 uppercase hex digits) of
// content + money text + open id + tamper report + the secret shared with the game.
std::string CloudSignature(std::string_view content, std::string_view jinqian, std::string_view openId,
                           std::string_view error, std::string_view secret);

// Compares a sent token with the expected one in constant time (hex case ignored).
bool CloudSignatureMatches(std::string_view token, std::string_view expected);

}  // namespace server
