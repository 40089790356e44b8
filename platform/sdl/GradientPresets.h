#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// Corner colours laid over each glyph of a text: top left, top right, bottom left, bottom right.
using Gradient = std::array<SDL_Color, 4>;

// Text colour-gradient presets by resource name ("Fonts & Materials/伤害"), read once from JSON:
//   {"topLeft": "#FFE27A", "topRight": "#FFE27A", "bottomLeft": "#FF5A1F", "bottomRight": "#FF5A1F"}
// or the short form {"top": "#FFE27A", "bottom": "#FF5A1F"}. A missing or malformed preset is
// none (logged once), and the text keeps its own colours.
class GradientPresets {
 public:
  const std::optional<Gradient>& Get(std::string_view name);

 private:
  static std::optional<Gradient> Load(const std::string& name);

  std::map<std::string, std::optional<Gradient>, std::less<>> presets_;
};

}  // namespace platform::sdl
