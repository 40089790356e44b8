#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::sdl {

// Lets string_view keys find std::string entries without building a string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Texture {
  SDL_Texture* texture = nullptr;  // null: no such picture
  int width = 0;
  int height = 0;
  // Every pixel fully opaque: drawn at full alpha it needs no blending.
  bool opaque = false;
};

// Pictures by resource path ("Textures/UI/Nav0"), loaded from PNG on first use and kept for the
// renderer's life. A missing picture is remembered as missing (and logged once).
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Texture& Get(std::string_view picture);

 private:
  Texture Load(const std::string& picture);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Texture, StringHash, std::equal_to<>> textures_;
};

}  // namespace platform::sdl
