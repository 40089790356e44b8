#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/RichText.h"

namespace platform::sdl {

// Glyph measures of the game font at a size, in the units the text is laid out in.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(char32_t codepoint, int size) = 0;
  virtual float LineHeight(int size) = 0;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextBox {
  float width = 0;
  float height = 0;
  int fontSize = 14;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  char32_t codepoint;
  float x;  // left edge of the pen, from the box's left
  float y;  // top of the glyph's line, from the box's top
  engine::Color color;
};

struct LaidOutText {
  std::vector<PlacedGlyph> glyphs;
  float contentWidth = 0;   // widest line
  float contentHeight = 0;  // every line, at the line height
  int lineCount = 0;
};

// Lays text runs out in the box: breaks at "\n", and when wrapping between words or between any
// two Chinese characters (never before closing punctuation), then aligns every line. Lines that
// do not fit the box's height overflow it, as the game's texts do.
LaidOutText LayOutText(const std::vector<engine::TextRun>& runs, const TextBox& box, FontMetrics& metrics);

}  // namespace platform::sdl
