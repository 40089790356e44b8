#include "foundation/ServerReplies.h"

#include <charconv>
#include <vector>

namespace {

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t end = text.find('#', start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

std::optional<int> ReadReplyInt(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (text.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<LoginReply> ReadLoginReply(std::string_view text) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() < 5) return std::nullopt;
  const std::optional<int> vip = ReadReplyInt(fields[1]);
  const std::optional<int> refused = ReadReplyInt(fields[2]);
  const std::optional<int> minVersionCode = ReadReplyInt(fields[3]);
  if (!vip || !refused || !minVersionCode) return std::nullopt;
  return LoginReply{*vip, *refused, *minVersionCode, std::string(fields[4])};
}
