#pragma once

#include <string>

#include "platform/sdl/GameFont.h"
#include "platform/sdl/PngWriter.h"

namespace tools {

// A square tile tinted from the picture's name, bordered, with the first glyphs of the name.
class PlaceholderPainter {
 public:
  explicit PlaceholderPainter(platform::sdl::GameFont& font) : font_(font) {}

  // picture: "Textures/Role/侠客" (the label comes from the last path element). The field's ground
  // is not a tile: it has the grid's own size, whatever size is asked.
  platform::sdl::RgbaImage Paint(const std::string& picture, int size);

 private:
  platform::sdl::GameFont& font_;
};

// The leading glyphs shown on a tile: two Chinese characters, or three of any other kind.
std::string LabelOf(const std::string& name);

}  // namespace tools
