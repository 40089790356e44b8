#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <string>

// A generated picture read back from the build's art folder: a pixel at a point given from -1 to 1
// across the picture (y up).
struct Pixel {
  int r, g, b, a;

  friend bool operator==(const Pixel&, const Pixel&) = default;
};

class GeneratedPicture {
 public:
  explicit GeneratedPicture(const std::string& picture) {
    SDL_Surface* loaded = IMG_Load((std::string(GAME_BINARY_DIR) + "/art/" + picture + ".png").c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~GeneratedPicture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  GeneratedPicture(const GeneratedPicture&) = delete;
  GeneratedPicture& operator=(const GeneratedPicture&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Pixel PixelAt(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  Pixel At(float u, float v) const {
    return PixelAt(static_cast<int>((u + 1) / 2 * static_cast<float>(surface_->w - 1)),
                   static_cast<int>((1 - v) / 2 * static_cast<float>(surface_->h - 1)));
  }

 private:
  SDL_Surface* surface_ = nullptr;
};
