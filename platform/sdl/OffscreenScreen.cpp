#include "platform/sdl/OffscreenScreen.h"

#include <algorithm>

#include "engine/Screen.h"

namespace platform::sdl {

std::unique_ptr<OffscreenScreen> OffscreenScreen::Create(int width, int height,
                                                         std::shared_ptr<GameFont> font, std::string* error) {
  auto fail = [&](std::string reason) -> std::unique_ptr<OffscreenScreen> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (!font) return fail("no font to draw texts with");
  if (width <= 0 || height <= 0) return fail("the screen needs a positive size");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return fail(std::string("cannot make the drawing surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    SDL_FreeSurface(surface);
    return fail(std::string("cannot make the software renderer: ") + SDL_GetError());
  }
  return std::unique_ptr<OffscreenScreen>(new OffscreenScreen(surface, renderer, std::move(font)));
}

OffscreenScreen::OffscreenScreen(SDL_Surface* surface, SDL_Renderer* renderer, std::shared_ptr<GameFont> font)
    : surface_(surface), renderer_(renderer), font_(std::move(font)) {
  scene_ = std::make_unique<SceneRenderer>(renderer_, *font_);
  engine::Screen::SetSize(surface_->w, surface_->h);
}

OffscreenScreen::~OffscreenScreen() {
  scene_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenScreen::Draw() {
  engine::Screen::SetSize(surface_->w, surface_->h);
  scene_->Draw();
  SDL_RenderPresent(renderer_);
}

RgbaImage OffscreenScreen::Capture() const {
  RgbaImage image{surface_->w, surface_->h, {}};
  size_t stride = static_cast<size_t>(surface_->w) * 4;
  image.pixels.resize(stride * static_cast<size_t>(surface_->h));
  for (int y = 0; y < surface_->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    std::copy(row, row + stride,
              image.pixels.begin() + static_cast<ptrdiff_t>(stride * static_cast<size_t>(y)));
  }
  // The screen is opaque; what shows through is the cleared background.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool OffscreenScreen::WriteScreenshot(const std::filesystem::path& file, std::string* error) const {
  return WritePng(file, Capture(), error);
}

}  // namespace platform::sdl
