#include "tools/PlaceholderPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string_view>

#include "engine/TextMeasurer.h"
#include "tools/FieldPainter.h"
#include "tools/PictureCatalogue.h"

namespace tools {
namespace {

using platform::sdl::RgbaImage;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

uint32_t Fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

SDL_Color FromHsv(float hue, float saturation, float value) {
  float c = value * saturation;
  float h = std::fmod(hue / 60.0f, 6.0f);
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  float m = value - c;
  auto channel = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
  return {channel(r), channel(g), channel(b), 255};
}

std::string LastElement(const std::string& picture) {
  size_t slash = picture.rfind('/');
  return slash == std::string::npos ? picture : picture.substr(slash + 1);
}

// fontShare: the largest font size as a share of the tile, in fifths.
void DrawLabel(SDL_Surface* tile, platform::sdl::GameFont& font, const std::string& label,
               int fontShare = 2) {
  if (label.empty()) return;
  int size = tile->w;
  int fontSize = std::max(8, size * fontShare / 5);
  int width = 0, height = 0;
  TTF_Font* ttf = nullptr;
  // Shrink until the label fits inside the border.
  for (; fontSize >= 6; fontSize -= 2) {
    ttf = font.AtSize(fontSize);
    if (ttf != nullptr && TTF_SizeUTF8(ttf, label.c_str(), &width, &height) == 0 && width <= size * 17 / 20)
      break;
  }
  if (ttf == nullptr) return;
  Surface text(TTF_RenderUTF8_Blended(ttf, label.c_str(), SDL_Color{34, 30, 28, 255}));
  if (!text) return;
  SDL_Rect where{(size - text->w) / 2, (size - text->h) / 2, text->w, text->h};
  SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(text.get(), nullptr, tile, &where);
}

RgbaImage ToImage(SDL_Surface* tile) {
  RgbaImage image{tile->w, tile->h, {}};
  image.pixels.resize(static_cast<size_t>(tile->w) * static_cast<size_t>(tile->h) * 4);
  for (int y = 0; y < tile->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(tile->pixels) + static_cast<size_t>(y) * tile->pitch;
    std::copy(row, row + tile->w * 4, image.pixels.begin() + static_cast<ptrdiff_t>(y) * tile->w * 4);
  }
  return image;
}

}  // namespace

std::string LabelOf(const std::string& name) {
  std::string label;
  int glyphs = 0;
  int limit = 3;
  for (size_t at = 0; at < name.size() && glyphs < limit;) {
    size_t start = at;
    char32_t c = engine::NextCodePoint(name, at);
    if (glyphs == 0 && engine::IsWideGlyph(c)) limit = 2;
    label.append(name, start, at - start);
    ++glyphs;
  }
  return label;
}

namespace {

std::string FirstGlyph(const std::string& name) {
  size_t at = 0;
  engine::NextCodePoint(name, at);
  return name.substr(0, at);
}

bool Contains(std::span<const std::string_view> pictures, const std::string& picture) {
  return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
}

struct Colours {
  SDL_Color fill, edge;
};

// A hue from the name tells neighbouring tiles apart; item and currency pictures are grey, so that
// no hue beside a quality-coloured name reads as a quality.
Colours TileColours(const std::string& picture, uint32_t hash) {
  if (Contains(kNeutralPictures, picture)) return {FromHsv(0, 0, 0.88f), FromHsv(0, 0, 0.55f)};
  float hue = static_cast<float>(hash % 360);
  float saturation = 0.35f + static_cast<float>(hash >> 16 & 0xFF) / 255.0f * 0.2f;
  return {FromHsv(hue, saturation, 0.88f), FromHsv(hue, saturation + 0.2f, 0.55f)};
}

}  // namespace

std::string PlaceholderPainter::Label(const std::string& picture, std::string fallback) const {
  auto found = labels_.find(picture);
  return found == labels_.end() ? std::move(fallback) : found->second;
}

RgbaImage PlaceholderPainter::Paint(const std::string& picture, int size) {
  if (picture == kGroundPicture) {
    Surface ground(SDL_CreateRGBSurfaceWithFormat(
        0, kGroundColumns * kGroundCellPixels, kGroundRows * kGroundCellPixels, 32, SDL_PIXELFORMAT_RGBA32));
    if (!ground) return {};
    PaintGround(ground.get());
    return ToImage(ground.get());
  }
  Surface tile(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
  if (!tile) return {};
  std::string name = LastElement(picture);
  uint32_t hash = Fnv1a(name);
  if (picture.starts_with("Textures/Unit/Side/")) {
    PaintPlate(tile.get(), name);
    return ToImage(tile.get());
  }
  if (picture.starts_with("Textures/Unit/")) {
    PaintFigure(tile.get(), hash);
    DrawLabel(tile.get(), font_, Label(picture, FirstGlyph(name)));
    return ToImage(tile.get());
  }
  if (picture.starts_with("Textures/Throw/")) {
    PaintArrow(tile.get(), hash);
    return ToImage(tile.get());
  }
  if (picture == "Textures/Effect/Box") {
    PaintBox(tile.get());
    return ToImage(tile.get());
  }
  const auto [fill, edge] = TileColours(picture, hash);
  const SDL_PixelFormat* format = tile->format;
  SDL_FillRect(tile.get(), nullptr, SDL_MapRGBA(format, edge.r, edge.g, edge.b, 255));
  int border = std::max(2, size / 25);
  SDL_Rect inner{border, border, size - 2 * border, size - 2 * border};
  SDL_FillRect(tile.get(), &inner, SDL_MapRGBA(format, fill.r, fill.g, fill.b, 255));
  if (!Contains(kUnlabelledPictures, picture)) DrawLabel(tile.get(), font_, Label(picture, LabelOf(name)));
  // Effects cover units: they let them show through.
  if (picture.starts_with("Textures/Effect/")) ScaleAlpha(tile.get(), 0.5f);
  return ToImage(tile.get());
}

}  // namespace tools
