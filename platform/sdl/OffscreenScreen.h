#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/GameFont.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform::sdl {

// SDL's software renderer drawing into an RGBA surface in memory: no display, no video driver.
// Sets engine::Screen to its size while it lives.
class OffscreenScreen {
 public:
  // Null with a reason when the surface or renderer cannot be made.
  static std::unique_ptr<OffscreenScreen> Create(int width, int height, std::shared_ptr<GameFont> font,
                                                 std::string* error);
  ~OffscreenScreen();
  OffscreenScreen(const OffscreenScreen&) = delete;
  OffscreenScreen& operator=(const OffscreenScreen&) = delete;

  void Draw();
  RgbaImage Capture() const;
  bool WriteScreenshot(const std::filesystem::path& file, std::string* error) const;

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

 private:
  OffscreenScreen(SDL_Surface* surface, SDL_Renderer* renderer, std::shared_ptr<GameFont> font);

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::shared_ptr<GameFont> font_;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace platform::sdl
