#include "platform/sdl/GradientPresets.h"

#include <nlohmann/json.hpp>

#include "engine/ColorParse.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlDrawer.h"

namespace platform::sdl {
namespace {

std::optional<SDL_Color> ColorAt(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  auto color = engine::ParseHtmlColor(it->get<std::string>());
  if (!color) return std::nullopt;
  return ToSdlColor(*color);
}

}  // namespace

const std::optional<Gradient>& GradientPresets::Get(std::string_view name) {
  auto found = presets_.find(name);
  if (found != presets_.end()) return found->second;
  std::string key(name);
  return presets_.emplace(key, Load(key)).first->second;
}

std::optional<Gradient> GradientPresets::Load(const std::string& name) {
  auto text = engine::LoadText(name);
  if (!text) {
    engine::LogWarning("no colour gradient \"" + name + "\"; the text keeps its colour");
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_object()) {
    if (auto top = ColorAt(json, "top"), bottom = ColorAt(json, "bottom");
        top && bottom && json.size() == 2) {
      return Gradient{*top, *top, *bottom, *bottom};
    }
    auto topLeft = ColorAt(json, "topLeft"), topRight = ColorAt(json, "topRight");
    auto bottomLeft = ColorAt(json, "bottomLeft"), bottomRight = ColorAt(json, "bottomRight");
    if (topLeft && topRight && bottomLeft && bottomRight && json.size() == 4) {
      return Gradient{*topLeft, *topRight, *bottomLeft, *bottomRight};
    }
  }
  engine::LogWarning("colour gradient \"" + name +
                     "\" must be {\"top\", \"bottom\"} or the four corners as colour texts; ignored");
  return std::nullopt;
}

}  // namespace platform::sdl
