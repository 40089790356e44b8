#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

struct TextColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const TextColor&) const = default;
};

// One stretch of text drawn in one colour.
struct RichTextRun {
  std::string text;
  TextColor color;
};

// "red", "Green", "#RGB", "#RRGGBB", "#RRGGBBAA", quoted or not (names in any case).
std::optional<TextColor> ParseTagColor(std::string_view value);

// Splits "<color=red>x</color>" markup into runs; tags nest. A tag that does not parse, and a
// closing tag with nothing open, are shown as the text they are, as players would see them.
std::vector<RichTextRun> ParseRichText(std::string_view text, TextColor base);

// Decodes one UTF-8 sequence at text[at], advancing at; malformed bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& at);

}  // namespace platform::sdl
