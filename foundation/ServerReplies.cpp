#include "foundation/ServerReplies.h"

#include "foundation/ServerReply.h"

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

std::optional<LoginReply> ReadLoginReply(std::string_view text) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() < 5) return std::nullopt;
  const std::optional<int> vip = ParseReplyInt(fields[1]);
  const std::optional<int> refused = ParseReplyInt(fields[2]);
  const std::optional<int> minVersionCode = ParseReplyInt(fields[3]);
  if (!vip || !refused || !minVersionCode) return std::nullopt;
  return LoginReply{*vip, *refused, *minVersionCode, std::string(fields[4])};
}
