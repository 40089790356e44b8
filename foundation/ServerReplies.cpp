#include "foundation/ServerReplies.h"

#include "foundation/ServerReply.h"

#include <vector>

namespace {

std::vector<std::string_view> SplitFields(std::string_view text, char separator = '#') {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::optional<GiftReplyEntry> ReadGiftEntry(std::string_view text) {
  const std::vector<std::string_view> numbers = SplitFields(text, '&');
  if (numbers.size() < 3) return std::nullopt;
  const std::optional<int> type = ParseReplyInt(numbers[0]);
  const std::optional<int> id = ParseReplyInt(numbers[1]);
  const std::optional<int> count = ParseReplyInt(numbers[2]);
  if (!type || !id || !count) return std::nullopt;
  return GiftReplyEntry{*type, *id, *count};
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

std::optional<GiftCodeReply> ReadGiftCodeReply(std::string_view text) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() < 2) return std::nullopt;
  const std::optional<int> status = ParseReplyInt(fields[0]);
  if (!status) return std::nullopt;
  GiftCodeReply reply{*status, std::string(fields[1]), {}, {}};
  if (reply.status != 200 || fields[1].empty()) return reply;
  for (std::string_view entry : SplitFields(fields[1], '$')) {
    if (std::optional<GiftReplyEntry> gift = ReadGiftEntry(entry)) {
      reply.gifts.push_back(*gift);
    } else {
      reply.skipped.emplace_back(entry);
    }
  }
  return reply;
}
