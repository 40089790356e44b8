#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/GameFont.h"

namespace platform::sdl {

struct GlyphTexture {
  SDL_Texture* texture = nullptr;  // white coverage; tinted when drawn. Null for blank glyphs.
  int width = 0;
  int height = 0;
};

// Rendered glyphs of the game font per pixel size, kept for the renderer's life, so that drawing a
// text that was drawn before allocates nothing.
class GlyphCache {
 public:
  GlyphCache(SDL_Renderer* renderer, GameFont& font) : renderer_(renderer), font_(font) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  const GlyphTexture& Get(char32_t codepoint, int pixels);
  GameFont& font() { return font_; }

 private:
  GlyphTexture Render(char32_t codepoint, int pixels);

  SDL_Renderer* renderer_;
  GameFont& font_;
  std::unordered_map<uint64_t, GlyphTexture> glyphs_;
};

}  // namespace platform::sdl
