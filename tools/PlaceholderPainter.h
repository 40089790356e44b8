#pragma once

#include <string>

#include "platform/sdl/GameFont.h"
#include "platform/sdl/PngWriter.h"
#include "tools/PictureLabels.h"

namespace tools {

// A square tile tinted from the picture's name, bordered, with the label the table gives it, or
// else the first glyphs of the name.
class PlaceholderPainter {
 public:
  PlaceholderPainter(platform::sdl::GameFont& font, const PictureLabels& labels)
      : font_(font), labels_(labels) {}

  // picture: "Textures/Role/侠客" (the fallback label comes from the last path element). The field's ground
  // is not a tile: it has the grid's own size, whatever size is asked.
  platform::sdl::RgbaImage Paint(const std::string& picture, int size);

 private:
  std::string Label(const std::string& picture, std::string fallback) const;

  platform::sdl::GameFont& font_;
  const PictureLabels& labels_;
};

// The leading glyphs shown on a tile: two Chinese characters, or three of any other kind.
std::string LabelOf(const std::string& name);

}  // namespace tools
