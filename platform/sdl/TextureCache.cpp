#include "platform/sdl/TextureCache.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform::sdl {
namespace {

bool Opaque(SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  if (SDL_HasColorKey(surface) || SDL_ISPIXELFORMAT_INDEXED(format)) return false;
  if (!SDL_ISPIXELFORMAT_ALPHA(format)) return true;
  if (SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w && opaque; ++x) {
      uint32_t pixel = 0;
      SDL_memcpy(&pixel, row + static_cast<size_t>(x) * surface->format->BytesPerPixel,
                 surface->format->BytesPerPixel);
      uint8_t r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
      opaque = a == 255;
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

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
  Texture texture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, Opaque(surface)};
  SDL_FreeSurface(surface);
  if (texture.texture == nullptr) {
    engine::LogWarning("cannot upload the picture " + picture + ": " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace platform::sdl
