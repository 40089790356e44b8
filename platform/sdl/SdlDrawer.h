#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/GradientPresets.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TextureCache.h"

namespace platform::sdl {

SDL_Color ToSdlColor(engine::Color color);

enum class FillMethod { Full, Horizontal, Vertical, Radial360 };

// How much of a picture shows: a bar filling from the left (or the right), from the bottom (or the
// top), or a clock hand sweeping clockwise from twelve o'clock.
struct Fill {
  FillMethod method = FillMethod::Full;
  float amount = 1;
  bool reversed = false;  // fill from the right / the top / anticlockwise
};

// The drawing primitives both SDL back ends share. Coordinates are output pixels with y down.
class SdlDrawer {
 public:
  SdlDrawer(SDL_Renderer* renderer, GameFont& font);

  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& textures() { return textures_; }

  void Clear(SDL_Color color);
  // Null for no clipping.
  void SetClip(const SDL_Rect* clip);
  // A picture (or, with no texture, a plain rectangle) tinted by color, rotated by angle degrees
  // clockwise about its centre.
  void DrawPicture(const Texture* texture, SDL_FRect dest, SDL_Color color, const Fill& fill,
                   double angle = 0, bool flipX = false);
  // Laid-out text at its box's top-left corner; the layout is in design units, drawn at scale.
  // A gradient tints every glyph from its top to its bottom corners.
  void DrawText(const LaidOutText& text, SDL_FPoint topLeft, float scale, int designSize,
                const Gradient* gradient = nullptr);
  GradientPresets& gradients() { return gradients_; }

 private:
  void DrawRadial(const Texture* texture, SDL_FRect dest, SDL_Color color, const Fill& fill);
  void DrawGradientGlyph(const GlyphTexture& glyph, SDL_FRect dest, SDL_Color color,
                         const Gradient& gradient);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  GlyphCache glyphs_;
  GradientPresets gradients_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform::sdl
