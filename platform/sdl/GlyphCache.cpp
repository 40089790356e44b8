#include "platform/sdl/GlyphCache.h"

namespace platform::sdl {

GlyphCache::~GlyphCache() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.texture) SDL_DestroyTexture(glyph.texture);
  }
}

const GlyphTexture& GlyphCache::Get(char32_t codepoint, int pixels) {
  uint64_t key = static_cast<uint64_t>(pixels) << 32 | codepoint;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  return glyphs_.emplace(key, Render(codepoint, pixels)).first->second;
}

GlyphTexture GlyphCache::Render(char32_t codepoint, int pixels) {
  TTF_Font* font = font_.AtSize(pixels);
  if (font == nullptr) return {};
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return {};
  GlyphTexture glyph{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
  return glyph;
}

}  // namespace platform::sdl
