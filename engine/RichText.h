#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// One stretch of a text in one colour.
struct TextRun {
  std::string text;
  Color color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a text with colour tags (<color=red>, <color=#RRGGBB>, <color=#RRGGBBAA>, nested, closed
// by </color>) into runs. Anything else, a malformed tag included, is ordinary text, and a tag
// left open colours the rest of the text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);
// The text without its colour tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
