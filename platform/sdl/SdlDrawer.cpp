#include "platform/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

// The part of the destination (and of the source, in fractions) that a bar fill shows.
void CropForBar(const Fill& fill, SDL_FRect& dest, SDL_FRect& source) {
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (fill.method == FillMethod::Horizontal) {
    float cut = dest.w * (1 - amount);
    float sourceCut = source.w * (1 - amount);
    if (fill.reversed) {
      dest.x += cut;
      source.x += sourceCut;
    }
    dest.w -= cut;
    source.w -= sourceCut;
  } else if (fill.method == FillMethod::Vertical) {
    float cut = dest.h * (1 - amount);
    float sourceCut = source.h * (1 - amount);
    if (!fill.reversed) {  // from the bottom: drop the top
      dest.y += cut;
      source.y += sourceCut;
    }
    dest.h -= cut;
    source.h -= sourceCut;
  }
}

}  // namespace

SDL_Color ToSdlColor(engine::Color color) {
  auto byte = [](float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, GameFont& font)
    : renderer_(renderer), textures_(renderer), glyphs_(renderer, font) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawer::Clear(SDL_Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlDrawer::SetClip(const SDL_Rect* clip) {
  SDL_RenderSetClipRect(renderer_, clip);
}

void SdlDrawer::DrawPicture(const Texture* texture, SDL_FRect dest, SDL_Color color, const Fill& fill,
                            double angle, bool flipX) {
  if (color.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  if (fill.method == FillMethod::Radial360) {
    DrawRadial(texture, dest, color, fill);
    return;
  }
  SDL_FRect source{0, 0, 1, 1};
  CropForBar(fill, dest, source);
  if (dest.w <= 0 || dest.h <= 0) return;
  if (texture == nullptr || texture->texture == nullptr) {
    // An opaque box needs no blending, and the software renderer fills it several times faster.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dest);
    return;
  }
  SDL_Rect pixels{static_cast<int>(std::lround(source.x * static_cast<float>(texture->width))),
                  static_cast<int>(std::lround(source.y * static_cast<float>(texture->height))),
                  static_cast<int>(std::lround(source.w * static_cast<float>(texture->width))),
                  static_cast<int>(std::lround(source.h * static_cast<float>(texture->height)))};
  if (pixels.w <= 0 || pixels.h <= 0) return;
  SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture->texture, color.a);
  // A large opaque picture (the field's ground) costs several times less drawn without blending.
  if (texture->opaque)
    SDL_SetTextureBlendMode(texture->texture, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (angle == 0 && !flipX) {
    SDL_RenderCopyF(renderer_, texture->texture, &pixels, &dest);
  } else {
    SDL_RenderCopyExF(renderer_, texture->texture, &pixels, &dest, angle, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void SdlDrawer::DrawRadial(const Texture* texture, SDL_FRect dest, SDL_Color color, const Fill& fill) {
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  // A fan from the centre; each step follows the rectangle's edge at the swept angle.
  constexpr int kSteps = 48;
  int steps = std::max(1, static_cast<int>(std::ceil(amount * kSteps)));
  bool textured = texture != nullptr && texture->texture != nullptr;
  vertices_.clear();
  indices_.clear();
  auto vertex = [&](float u, float v) {
    vertices_.push_back({{dest.x + u * dest.w, dest.y + v * dest.h}, color, {u, v}});
  };
  vertex(0.5f, 0.5f);
  for (int i = 0; i <= steps; ++i) {
    float turn = amount * static_cast<float>(i) / static_cast<float>(steps);
    float angle = 2 * kPi * (fill.reversed ? -turn : turn);
    float dx = std::sin(angle), dy = -std::cos(angle);
    float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    vertex(0.5f + dx * reach, 0.5f + dy * reach);
    if (i > 0) indices_.insert(indices_.end(), {0, i, i + 1});
  }
  SDL_Texture* sdlTexture = textured ? texture->texture : nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (sdlTexture) {
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
  }
  SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SdlDrawer::DrawText(const LaidOutText& text, SDL_FPoint topLeft, float scale, int designSize,
                         const Gradient* gradient) {
  int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(designSize) * scale)));
  for (const PlacedGlyph& placed : text.glyphs) {
    const GlyphTexture& glyph = glyphs_.Get(placed.codepoint, pixels);
    if (glyph.texture == nullptr) continue;
    SDL_Color color = ToSdlColor(placed.color);
    if (color.a == 0) continue;
    // Whole pixels keep glyph edges crisp.
    SDL_FRect dest{std::round(topLeft.x + placed.x * scale), std::round(topLeft.y + placed.y * scale),
                   static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
    if (gradient) {
      DrawGradientGlyph(glyph, dest, color, *gradient);
      continue;
    }
    SDL_SetTextureColorMod(glyph.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(glyph.texture, color.a);
    SDL_RenderCopyF(renderer_, glyph.texture, nullptr, &dest);
  }
}

void SdlDrawer::DrawGradientGlyph(const GlyphTexture& glyph, SDL_FRect dest, SDL_Color color,
                                  const Gradient& gradient) {
  auto tint = [&](SDL_Color corner) {
    return SDL_Color{
        static_cast<uint8_t>(corner.r * color.r / 255), static_cast<uint8_t>(corner.g * color.g / 255),
        static_cast<uint8_t>(corner.b * color.b / 255), static_cast<uint8_t>(corner.a * color.a / 255)};
  };
  SDL_Vertex corners[4] = {
      {{dest.x, dest.y}, tint(gradient[0]), {0, 0}},
      {{dest.x + dest.w, dest.y}, tint(gradient[1]), {1, 0}},
      {{dest.x, dest.y + dest.h}, tint(gradient[2]), {0, 1}},
      {{dest.x + dest.w, dest.y + dest.h}, tint(gradient[3]), {1, 1}},
  };
  static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
  SDL_SetTextureColorMod(glyph.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(glyph.texture, 255);
  SDL_RenderGeometry(renderer_, glyph.texture, corners, 4, kQuad, 6);
}

}  // namespace platform::sdl
