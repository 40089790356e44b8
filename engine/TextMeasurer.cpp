#include "engine/TextMeasurer.h"

#include <algorithm>

namespace engine {
namespace {

std::shared_ptr<const TextMeasurer>& Installed() {
  static std::shared_ptr<const TextMeasurer> measurer;
  return measurer;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char first = byte(i);
  int extra = first < 0x80           ? 0
              : (first >> 5) == 0x6  ? 1
              : (first >> 4) == 0xE  ? 2
              : (first >> 3) == 0x1E ? 3
                                     : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t code = extra == 0 ? first : first & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return code;
}

bool IsWideGlyph(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

Vector2 ApproximateTextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
  float size = static_cast<float>(std::max(fontSize, 0));
  float lineHeight = size * 1.2f;
  float widest = 0;
  float line = 0;
  int lines = text.empty() ? 0 : 1;
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = NextCodePoint(text, i);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    float glyph = IsWideGlyph(c) ? size : size * 0.5f;
    if (wrapWidth > 0 && line > 0 && line + glyph > wrapWidth) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += glyph;
  }
  widest = std::max(widest, line);
  return {widest, static_cast<float>(lines) * lineHeight};
}

const TextMeasurer& CurrentTextMeasurer() {
  static const ApproximateTextMeasurer approximate;
  const auto& installed = Installed();
  return installed ? *installed : approximate;
}

void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  Installed() = std::move(measurer);
}

}  // namespace engine
