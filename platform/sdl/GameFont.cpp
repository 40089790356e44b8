#include "platform/sdl/GameFont.h"

#include <algorithm>

namespace platform::sdl {
namespace {

constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 512;
// The size used to ask whether a glyph exists at all.
constexpr int kProbeSize = 16;

}  // namespace

std::unique_ptr<GameFont> GameFont::Open(const FontLocation& location, std::string* error) {
  auto fail = [&](std::string reason) -> std::unique_ptr<GameFont> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (!location) return fail(location.error.empty() ? "no font file given" : location.error);
  std::unique_ptr<GameFont> font(new GameFont(location));
  if (!font->library_.ok()) return fail(font->library_.error());
  if (font->AtSize(kProbeSize) == nullptr) {
    return fail("cannot open the font " + location.file.string() + ": " + TTF_GetError());
  }
  return font;
}

std::unique_ptr<GameFont> GameFont::OpenDefault(std::string* error) {
  return Open(LocateCjkFont(), error);
}

GameFont::~GameFont() {
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
}

int GameFont::ClampSize(int pixels) {
  return std::clamp(pixels, kSmallestSize, kLargestSize);
}

TTF_Font* GameFont::AtSize(int pixels) {
  pixels = ClampSize(pixels);
  auto found = sizes_.find(pixels);
  if (found != sizes_.end()) return found->second;
  TTF_Font* font = TTF_OpenFontIndex(location_.file.c_str(), pixels, location_.faceIndex);
  if (font == nullptr) return nullptr;
  sizes_.emplace(pixels, font);
  return font;
}

bool GameFont::HasGlyph(char32_t codepoint) {
  TTF_Font* font = AtSize(kProbeSize);
  return font != nullptr && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

float GameFont::Advance(char32_t codepoint, int size) {
  size = ClampSize(size);
  uint64_t key = static_cast<uint64_t>(size) << 32 | codepoint;
  auto found = advances_.find(key);
  if (found != advances_.end()) return found->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_Font* font = AtSize(size);
  if (font == nullptr || TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    advance = 0;
  }
  float value = static_cast<float>(advance);
  advances_.emplace(key, value);
  return value;
}

float GameFont::LineHeight(int size) {
  TTF_Font* font = AtSize(size);
  return font == nullptr ? static_cast<float>(size) : static_cast<float>(TTF_FontLineSkip(font));
}

}  // namespace platform::sdl
