#include "platform/sdl/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/ColorParse.h"

namespace platform::sdl {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

class RunBuilder {
 public:
  explicit RunBuilder(TextColor base) { colors_.push_back(base); }

  void Append(std::string_view text) {
    if (text.empty()) return;
    if (runs_.empty() || !(runs_.back().color == colors_.back())) runs_.push_back({{}, colors_.back()});
    runs_.back().text.append(text);
  }
  void Push(TextColor color) { colors_.push_back(color); }
  bool Pop() {
    if (colors_.size() <= 1) return false;
    colors_.pop_back();
    return true;
  }
  std::vector<RichTextRun> Take() { return std::move(runs_); }

 private:
  std::vector<TextColor> colors_;
  std::vector<RichTextRun> runs_;
};

}  // namespace

std::optional<TextColor> ParseTagColor(std::string_view value) {
  auto color = engine::ParseHtmlColor(Unquote(value));
  if (!color) return std::nullopt;
  return TextColor{ToByte(color->r), ToByte(color->g), ToByte(color->b), ToByte(color->a)};
}

std::vector<RichTextRun> ParseRichText(std::string_view text, TextColor base) {
  RunBuilder builder(base);
  size_t at = 0;
  while (at < text.size()) {
    size_t tag = text.find('<', at);
    if (tag == std::string_view::npos) {
      builder.Append(text.substr(at));
      break;
    }
    builder.Append(text.substr(at, tag - at));
    std::string_view rest = text.substr(tag);
    if (rest.starts_with(kClose) && builder.Pop()) {
      at = tag + kClose.size();
      continue;
    }
    if (rest.starts_with(kOpenPrefix)) {
      size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        if (auto color = ParseTagColor(rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size()))) {
          builder.Push(*color);
          at = tag + end + 1;
          continue;
        }
      }
    }
    builder.Append("<");
    at = tag + 1;
  }
  return builder.Take();
}

char32_t DecodeUtf8(std::string_view text, size_t& at) {
  constexpr char32_t kReplacement = 0xFFFD;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0) {
    ++at;
    return kReplacement;
  }
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (at + i >= text.size() || (byte(at + i) >> 6) != 0x2) {
      at += i;
      return kReplacement;
    }
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  at += length;
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

}  // namespace platform::sdl
