#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// A picture by its resource path ("Textures/Role/Hero1") and its size in pixels.
struct Sprite {
  std::string name;
  Vector2 size;

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// The picture "<root>/<path>.png", or nothing when there is no such picture (the game's
// "no picture" case). Sizes come from the PNG header and are cached.
std::optional<Sprite> LoadSprite(std::string_view path);

// A folder of pictures looked up by name ("Textures/Battle" + "Buff3").
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string folder) : folder_(std::move(folder)) {}
  const std::string& folder() const { return folder_; }
  std::optional<Sprite> GetSprite(std::string_view name) const;

 private:
  std::string folder_;
};

// The atlas at the path, or nothing when the folder does not exist.
std::optional<SpriteAtlas> LoadSpriteAtlas(std::string_view path);

// Forgets cached picture sizes (tests that add pictures).
void ClearSpriteCache();

}  // namespace engine
