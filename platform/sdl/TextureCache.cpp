#include "platform/sdl/TextureCache.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform::sdl {

TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_) {
    if (texture.texture) SDL_DestroyTexture(texture.texture);
  }
}

const Texture& TextureCache::Get(std::string_view picture) {
  auto found = textures_.find(picture);
  if (found != textures_.end()) return found->second;
  std::string name(picture);
  return textures_.emplace(name, Load(name)).first->second;
}

Texture TextureCache::Load(const std::string& picture) {
  auto file = engine::ResolveResource(picture, {".png"});
  if (!file) return {};
  SDL_Surface* surface = IMG_Load(file->c_str());
  if (surface == nullptr) {
    engine::LogWarning("cannot read the picture " + file->string() + ": " + IMG_GetError());
    return {};
  }
  Texture texture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture.texture == nullptr) {
    engine::LogWarning("cannot upload the picture " + picture + ": " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace platform::sdl
