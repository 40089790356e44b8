#include "server/CloudSignature.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {

std::string Md5UpperHex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string CloudSignature(std::string_view content, std::string_view jinqian, std::string_view openId,
                           std::string_view error, std::string_view secret) {
  std::string text;
  text.reserve(content.size() + jinqian.size() + openId.size() + error.size() + secret.size());
  text.append(content).append(jinqian).append(openId).append(error).append(secret);
  return Md5UpperHex(text);
}

bool CloudSignatureMatches(std::string_view token, std::string_view expected) {
  if (token.size() != expected.size()) return false;
  unsigned difference = 0;
  for (size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned>(UpperAscii(token[i]) ^ expected[i]);
  }
  return difference == 0;
}

}  // namespace server
