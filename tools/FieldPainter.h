#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace tools {

// Pictures of what moves on the battle field, drawn so that a battle reads at a glance without
// authored art: plates that show a unit's side and kind, a projectile's arrow, an effect's box.
// Each paints onto a transparent RGBA32 surface.

// name: "<side><kind>", side 我方 (blue) or 敌方 (red); kind 英雄 or 首领 (a ring, a boss's with a
// gold rim), 援兵 (a thin ring), 小兵 (a square), 召唤物 (a diamond). A notch on the right shows
// which way the unit faces once the unit mirrors it.
void PaintPlate(SDL_Surface* surface, const std::string& name);
// A round light body; the caller writes the glyph on it.
void PaintFigure(SDL_Surface* surface, uint32_t hash);
// An arrow pointing along +x, the way a projectile is turned to fly.
void PaintArrow(SDL_Surface* surface, uint32_t hash);
// A translucent white square with an edge, tinted by the game for the side it hurts.
void PaintBox(SDL_Surface* surface);
// The battle field's ground under the whole grid, one picture drawn at 100 pixels a world unit:
// a cell of 0.2 is kGroundCellPixels wide, kGroundColumns by kGroundRows cells, the enemies' side
// at the top. Faint cell lines, stronger lane lines every five columns, the rows where enemies
// enter tinted red, the base's yard at the bottom in stone with its edge drawn, and a rim round
// the field so its extent reads against the black beyond.
inline constexpr int kGroundCellPixels = 20;
inline constexpr int kGroundColumns = 25;
inline constexpr int kGroundRows = 51;
void PaintGround(SDL_Surface* surface);
// Makes every pixel of the surface this much as opaque as it was (effects let units show through).
void ScaleAlpha(SDL_Surface* surface, float factor);

}  // namespace tools
