#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// An HTML colour: "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the usual names ("red", "white", ...).
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
