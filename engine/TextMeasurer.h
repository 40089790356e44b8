#pragma once

#include <memory>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Answers how large a plain text (rich-text tags already removed) is at a font size, wrapped at
// wrapWidth when that is above 0. Back ends install the one matching their font.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) const = 0;
};

// Deterministic stand-in for headless runs: a CJK glyph is fontSize wide, any other glyph half of
// that; lines are 1.2 × fontSize high; wrapping breaks before the glyph that would overflow.
class ApproximateTextMeasurer : public TextMeasurer {
 public:
  Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) const override;
};

// The measurer in use (the approximate one until a back end installs another).
const TextMeasurer& CurrentTextMeasurer();
// Installs a measurer; null restores the approximate one.
void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes count as one glyph.
char32_t NextCodePoint(std::string_view text, size_t& i);
bool IsWideGlyph(char32_t codePoint);

}  // namespace engine
