#include "tools/FieldPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tools {
namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

constexpr Rgba kOwnSide{47, 125, 225, 255};
constexpr Rgba kEnemySide{224, 57, 47, 255};
constexpr Rgba kBossRim{245, 196, 48, 255};
constexpr Rgba kEdge{43, 37, 32, 255};

// Paints every pixel for which colour() gives a colour, sampling the centre of the pixel in
// coordinates from -1 to 1 (y up).
void Shade(SDL_Surface* surface, const std::function<bool(float, float, Rgba&)>& colour) {
  const int w = surface->w;
  const int h = surface->h;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < w; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
      const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2;
      Rgba c{};
      if (!colour(u, v, c)) continue;
      uint8_t* p = row + static_cast<size_t>(x) * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
}

bool Contains(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

// The notch: a small triangle at the right edge, pointing right.
bool InNotch(float u, float v) {
  return u > 0.78f && u < 0.98f && std::fabs(v) < (0.98f - u) * 0.9f;
}

}  // namespace

void PaintPlate(SDL_Surface* surface, const std::string& name) {
  const Rgba side = Contains(name, "敌方") ? kEnemySide : kOwnSide;
  const bool boss = Contains(name, "首领");
  const bool hero = boss || Contains(name, "英雄");
  const bool helper = Contains(name, "援兵");
  const bool troop = Contains(name, "小兵");
  Shade(surface, [&](float u, float v, Rgba& c) {
    const float r = std::sqrt(u * u + v * v);
    bool on = false;
    if (hero) on = r > 0.64f && r < 0.82f;
    if (helper) on = r > 0.70f && r < 0.80f;
    if (troop)
      on = std::max(std::fabs(u), std::fabs(v)) > 0.62f && std::max(std::fabs(u), std::fabs(v)) < 0.76f;
    if (!hero && !helper && !troop)
      on = std::fabs(u) + std::fabs(v) > 0.72f && std::fabs(u) + std::fabs(v) < 0.90f;
    if (on || InNotch(u, v)) {
      c = side;
      return true;
    }
    if (boss && r >= 0.82f && r < 0.95f) {
      c = kBossRim;
      return true;
    }
    return false;
  });
}

void PaintFigure(SDL_Surface* surface, uint32_t hash) {
  // A light body, faintly tinted so that neighbours of one kind still differ.
  const Rgba body{static_cast<uint8_t>(226 + hash % 24), static_cast<uint8_t>(222 + (hash >> 8) % 24),
                  static_cast<uint8_t>(214 + (hash >> 16) % 24), 255};
  Shade(surface, [&](float u, float v, Rgba& c) {
    const float r = std::sqrt(u * u + v * v);
    if (r >= 0.62f) return false;
    c = r > 0.55f ? kEdge : body;
    return true;
  });
}

void PaintArrow(SDL_Surface* surface, uint32_t hash) {
  const uint8_t tint = static_cast<uint8_t>(hash % 80);
  const Rgba fill{static_cast<uint8_t>(60 + tint), 40, 20, 255};
  const Rgba tip{250, 235, 200, 255};
  Shade(surface, [&](float u, float v, Rgba& c) {
    const bool shaft = u > -0.85f && u < 0.2f && std::fabs(v) < 0.16f;
    const bool head = u >= 0.1f && u < 0.95f && std::fabs(v) < (0.95f - u) * 0.75f;
    if (!shaft && !head) return false;
    c = head && u > 0.6f ? tip : fill;
    return true;
  });
}

void PaintBox(SDL_Surface* surface) {
  Shade(surface, [](float u, float v, Rgba& c) {
    const float edge = std::max(std::fabs(u), std::fabs(v));
    c = edge > 0.94f ? Rgba{255, 255, 255, 230} : Rgba{255, 255, 255, 80};
    return true;
  });
}

namespace {

// One zone of the ground: its fill, its cell lines and its lane lines.
struct GroundZone {
  Rgba fill, cellLine, laneLine;
};

constexpr GroundZone kOpenGround{{44, 40, 32, 255}, {53, 49, 40, 255}, {64, 59, 48, 255}};
constexpr GroundZone kEntryRows{{56, 36, 32, 255}, {68, 44, 39, 255}, {80, 52, 46, 255}};
constexpr GroundZone kBaseYard{{38, 42, 50, 255}, {47, 51, 60, 255}, {56, 61, 72, 255}};
constexpr Rgba kEntryEdge{118, 58, 48, 255};
constexpr Rgba kYardEdge{72, 104, 150, 255};
constexpr Rgba kRim{86, 78, 62, 255};
// Rows counted from the bottom: enemies enter on the top three, the base's yard is the ten below
// the line where the own side's units come onto the field.
constexpr int kFirstEntryRow = kGroundRows - 3;
constexpr int kLastYardRow = 9;
constexpr int kLaneColumns = 5;
constexpr int kRimPixels = 2;

Rgba GroundAt(int x, int y, int width, int height) {
  if (x < kRimPixels || y < kRimPixels || x >= width - kRimPixels || y >= height - kRimPixels) return kRim;
  const int column = x / kGroundCellPixels;
  const int row = kGroundRows - 1 - y / kGroundCellPixels;
  const int inCellX = x % kGroundCellPixels;
  const int inCellY = y % kGroundCellPixels;
  // The yard's edge is its top row's upper line, the entry band's its lowest row's lower line.
  if (row == kLastYardRow && inCellY < 2) return kYardEdge;
  if (row == kFirstEntryRow && inCellY == kGroundCellPixels - 1) return kEntryEdge;
  const GroundZone& zone = row >= kFirstEntryRow ? kEntryRows : row <= kLastYardRow ? kBaseYard : kOpenGround;
  if (inCellX == 0 && column % kLaneColumns == 0) return zone.laneLine;
  if (inCellX == 0 || inCellY == 0) return zone.cellLine;
  return zone.fill;
}

}  // namespace

void PaintGround(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      const Rgba c = GroundAt(x, y, surface->w, surface->h);
      uint8_t* p = row + static_cast<size_t>(x) * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
}

void ScaleAlpha(SDL_Surface* surface, float factor) {
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      uint8_t& a = row[static_cast<size_t>(x) * 4 + 3];
      a = static_cast<uint8_t>(std::lround(a * factor));
    }
  }
}

}  // namespace tools
