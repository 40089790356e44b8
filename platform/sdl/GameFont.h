#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TtfLibrary.h"

namespace platform::sdl {

// The game's one typeface, opened at each pixel size on first use. Sizes are pixels (the font
// is opened at 72 dpi, where a point is a pixel).
class GameFont : public FontMetrics {
 public:
  // Null with a reason when the font cannot be found or opened.
  static std::unique_ptr<GameFont> Open(const FontLocation& location, std::string* error);
  static std::unique_ptr<GameFont> OpenDefault(std::string* error);
  ~GameFont() override;

  // Null only when the face cannot be opened at that size.
  TTF_Font* AtSize(int pixels);
  bool HasGlyph(char32_t codepoint);
  const FontLocation& location() const { return location_; }

  float Advance(char32_t codepoint, int size) override;
  float LineHeight(int size) override;

 private:
  explicit GameFont(FontLocation location) : location_(std::move(location)) {}
  static int ClampSize(int pixels);

  TtfLibrary library_;
  FontLocation location_;
  std::map<int, TTF_Font*> sizes_;
  std::unordered_map<uint64_t, float> advances_;
};

}  // namespace platform::sdl
