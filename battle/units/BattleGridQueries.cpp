/*
 * Maps world positions to grid cells, registers units in those cells, and answers targeting
 * queries, mostly by walking a block of cells and then testing real distance. Searches that start
 * from a unit use the cell it is registered in, while those that start from a position work the
 * cells out from its coordinates. SetBattleInGird therefore has to follow a move, or cell searches
 * will look for the unit in its old cell. LoadGrids must have sized _grids before units can
 * register.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/FloatToInt.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/Param.h"

namespace {

// Ignores z and stays squared, so compare the result with range * range or with another squared
// distance.
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

bool Finite(engine::Vector3 pos) {
  return std::isfinite(pos.x) && std::isfinite(pos.y);
}

// Skipped by every unit query: destroyed, dead, or (unless kept) invisible.
const BattleRole* Present(const engine::Ref<BattleRole>& entry, bool withInvisible) {
  const BattleRole* unit = entry.get();
  if (!unit || unit->IsDead() || (!withInvisible && unit->IsInvisible())) return nullptr;
  return unit;
}

// A null list ignores nobody.
bool Ignored(const std::vector<engine::Ref<BattleRole>>* ignore, const BattleRole& unit) {
  return ignore && std::any_of(ignore->begin(), ignore->end(),
                               [&unit](const engine::Ref<BattleRole>& r) { return r.get() == &unit; });
}

// Reads the camp literally, since a search from a position has no unit to be relative to.
// PassesCamp is the relative test: for a searching unit of Camp::敌方, TargetCamp::敌方 there means
// units of the other camp.
bool PassesAbsoluteCamp(const BattleRole& target, TargetCamp targetCamp) {
  switch (targetCamp) {
    case TargetCamp::敌方:
      return target.Camp() == Camp::敌方;
    case TargetCamp::我方:
      return target.Camp() == Camp::我方;
    default:
      return true;
  }
}

}  // namespace

// ---- cell arithmetic ----

int Battle::PosToX(float x) const {
  // Infinity and NaN must not reach the conversion to int; GridInRange rejects the -1.
  if (!std::isfinite(x)) return -1;
  // The abs term moves the first column to 0 and relies on _mapRangeX.first being zero or
  // negative. With a cell size of 2, a half size of 1 and a first column of -3, x = -6 gives (1 -
  // 6 + 6) / 2 = 0.5, so column 0, and x = -5 gives exactly 1, so column 1.
  return FloorToInt((_halfGridSize + x + _girdSize * static_cast<float>(std::abs(_mapRangeX.first))) /
                    _girdSize);
}

int Battle::PosToY(float y) const {
  if (!std::isfinite(y)) return -1;
  return FloorToInt((_halfGridSize + y + _girdSize * static_cast<float>(std::abs(_mapRangeY.first))) /
                    _girdSize);
}

BattleGrid* Battle::Grid(int x, int y) {
  if (!GridInRange(x, y) || _grids.empty()) return nullptr;
  // Cells are stored column by column: with 5 rows, column 2, row 3 is index 13. The range check
  // has to come first, because row 5 of column 2 would land on column 3, row 0.
  return &_grids[static_cast<size_t>(x * MapRow() + y)];
}

BattleGrid* Battle::PositionInGrid(engine::Vector3 pos) {
  return Grid(PosToX(pos.x), PosToY(pos.y));
}

BattleGrid* Battle::BattleRoleInGrid(const BattleRole& unit) {
  return PositionInGrid(unit.Pos());
}

engine::Vector3 Battle::GridPosition(const BattleGrid& cell) const {
  return GridPosition(cell.X, cell.Y);
}

engine::Vector3 Battle::GridPosition(int x, int y) const {
  // Undoes the column shift of PosToX. The half cell added there makes this point the middle of
  // the cell, not its corner.
  return {_girdSize * static_cast<float>(x + _mapRangeX.first),
          _girdSize * static_cast<float>(y + _mapRangeY.first), 0};
}

bool Battle::GridInRange(int x, int y) const {
  return x >= 0 && x < MapCol() && y >= 0 && y < MapRow();
}

// A positive expend widens the area by that much on all four sides. A NaN coordinate fails the
// comparisons and counts as outside.
bool Battle::InGridRange(float x, float y, float expend) const {
  const float left = _girdSize * static_cast<float>(_mapRangeX.first) - _halfGridSize - expend;
  const float right = _girdSize * static_cast<float>(_mapRangeX.second) + _halfGridSize + expend;
  const float bottom = _girdSize * static_cast<float>(_mapRangeY.first) - _halfGridSize - expend;
  const float top = _girdSize * static_cast<float>(_mapRangeY.second) + _halfGridSize + expend;
  return x >= left && x <= right && y >= bottom && y <= top;
}

bool Battle::OutGird(engine::Vector3 pos) {
  return PositionInGrid(pos) == nullptr;
}

int Battle::ClampColumn(float x) const {
  // A point that is not a number is put in the middle; infinities go to the edges.
  if (std::isnan(x)) x = 0;
  // Clamp the float before converting it: PosToX turns positive infinity into -1, which would end
  // up in the first column instead of the last.
  x = std::clamp(x, _girdSize * static_cast<float>(_mapRangeX.first),
                 _girdSize * static_cast<float>(_mapRangeX.second));
  return std::clamp(PosToX(x), 0, MapCol() - 1);
}

int Battle::ClampRow(float y) const {
  if (std::isnan(y)) y = 0;
  y = std::clamp(y, _girdSize * static_cast<float>(_mapRangeY.first),
                 _girdSize * static_cast<float>(_mapRangeY.second));
  return std::clamp(PosToY(y), 0, MapRow() - 1);
}

// Goes by the registered cell, not the position, so a unit that has a cell is left alone. One
// without a cell is put at the middle of the closest cell; registering it there is left to
// SetBattleInGird.
bool Battle::OutGird(BattleRole& unit) {
  if (unit.BattleGrid) return false;
  const engine::Vector3 pos = unit.Pos();
  unit.owner().SetPosition(GridPosition(ClampColumn(pos.x), ClampRow(pos.y)));
  return true;
}

bool Battle::InWaitingArea(const BattleRole& unit) const {
  // Only the height is compared, so the unit may stand anywhere along x.
  return std::fabs(unit.Pos().y - unit.WaitPosY()) <= 0.2f;
}

// ---- registration ----

void Battle::LoadGrids() {
  const int cols = MapCol();
  const int rows = MapRow();
  _grids.assign(static_cast<size_t>(cols * rows), {});
  for (int x = 0; x < cols; ++x) {
    for (int y = 0; y < rows; ++y) _grids[static_cast<size_t>(x * rows + y)].Init(x, y);
  }
  // The largest offsets two cells can have: with 6 columns, 5.
  _scanOrder.SetLimits(cols - 1, rows - 1);
  // It pointed into the cells that were just replaced.
  _warningGrid = nullptr;
}

void Battle::SetBattleInGird(BattleRole& unit) {
  const engine::Vector3 pos = unit.Pos();
  // The lookup is skipped only if the position is unchanged and the unit is still in the cell
  // recorded with that position. A unit put in another cell by other means, or in none, gets a
  // fresh lookup.
  const bool stood = unit.BattleGrid && unit.BattleGrid == unit.gridPosCell && pos.x == unit.gridPos.x &&
                     pos.y == unit.gridPos.y;
  BattleGrid* cell = stood ? unit.BattleGrid : PositionInGrid(pos);
  // Every action step registers again; a unit that stays in its cell only goes to the back of it.
  const bool stays = cell && cell == unit.BattleGrid;
  // Leave the old cell before joining the new one: RemoveBattleRole sets the unit's cell to null
  // and would wipe the new one if it ran later.
  if (unit.BattleGrid && !stays) unit.BattleGrid->RemoveBattleRole(unit);
  // Off the grid the unit ends up with no cell, so it drops out of cell searches, and its null
  // cell forces a full lookup next time.
  if (!cell) return;
  if (unit.Camp() == Camp::敌方) RefreshWarningGrid(*cell);
  if (stays) {
    cell->ReaddBattleRole(unit);
  } else {
    cell->AddBattleRole(unit);
  }
  unit.gridPos = pos.xy();
  unit.gridPosCell = cell;
}

void Battle::RefreshWarningGrid(BattleGrid& cell) {
  // Only a strictly lower row replaces the current cell, so on a tie the earlier one stays.
  if (!_warningGrid || cell.Y < _warningGrid->Y) _warningGrid = &cell;
}

void Battle::ClearGrids() {
  for (BattleGrid& cell : _grids) cell.Clear();
}

// ---- range tests ----

bool Battle::InRange(const engine::Ref<BattleRole>& unit, const engine::Ref<BattleRole>& target,
                     float range) const {
  if (!unit || !target) return false;
  return InRange(*unit, *target, range);
}

bool Battle::InRange(const BattleRole& unit, const BattleRole& target, float range) const {
  return InRange(unit.Pos(), target, range);
}

bool Battle::InRange(engine::Vector3 pos, const BattleRole& target, float range) const {
  return SquaredDistance(pos, target.Pos()) <= range * range;
}

bool Battle::InAtkRange(const BattleRole& unit, const BattleRole& target) const {
  // For such a target only the unit's height matters: with an attack range of 5 it is in range
  // once its y is 2 or less, whatever its x.
  if (target.IsImportent()) return unit.Pos().y <= unit.AtkRange() - 3;
  return InRange(unit, target, unit.AtkRange());
}

// Units of Camp::我方 look at least Param::HatedRange far even if their attack is shorter, while
// Camp::敌方 units look only as far as they attack.
float Battle::GetHatedRange(const BattleRole& unit) const {
  switch (unit.Camp()) {
    case Camp::敌方:
      return unit.AtkRange();
    case Camp::我方:
      return std::max(Param::HatedRange, unit.AtkRange());
    default:
      return Param::HatedRange;
  }
}

// ---- cell collection ----

void Battle::SquareSpan(const BattleGrid& centre, float range, int& x0, int& x1, int& y0, int& y1) const {
  // Clamped before iterating: a huge range must not walk millions of cells.
  const int n = std::min(CeilToInt(range / _girdSize), std::max(MapCol(), MapRow()));
  // n rounds up so that the block covers the whole circle: a range of 5 with cells of 2 gives n =
  // 3, a block of 7 by 7 cells before the grid edges cut it.
  x0 = std::max(centre.X - n, 0);
  x1 = std::min(centre.X + n, MapCol() - 1);
  y0 = std::max(centre.Y - n, 0);
  y1 = std::min(centre.Y + n, MapRow() - 1);
}

void Battle::GetRangeGirds(const BattleRole& unit, float range, std::vector<BattleGrid*>& out) {
  out.clear();
  if (!unit.BattleGrid) return;
  int x0, x1, y0, y1;
  SquareSpan(*unit.BattleGrid, range, x0, x1, y0, y1);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) out.push_back(&_grids[static_cast<size_t>(x * MapRow() + y)]);
  }
}

// The corners are clamped to the grid, so a square lying wholly outside still yields the edge
// cells closest to it. Callers have to test the real distance themselves.
void Battle::GetRangeGirds(engine::Vector3 pos, float range, std::vector<BattleGrid*>& out) {
  out.clear();
  if (_grids.empty()) return;
  const float left = pos.x - range;
  const float right = pos.x + range;
  const float bottom = pos.y - range;
  const float top = pos.y + range;
  // An infinite range around a finite point covers the whole grid, but infinity minus infinity is
  // NaN and collects nothing.
  if (std::isnan(left) || std::isnan(right) || std::isnan(bottom) || std::isnan(top)) return;
  const int x1 = ClampColumn(right);
  const int y0 = ClampRow(bottom);
  const int y1 = ClampRow(top);
  for (int x = ClampColumn(left); x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) out.push_back(&_grids[static_cast<size_t>(x * MapRow() + y)]);
  }
}

// Collects the upright block of cells around the four corners, so a tilted rectangle also brings
// in cells it doesn't touch. PointInBox is the exact test for a point.
void Battle::RectangleGrids(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4,
                            std::vector<BattleGrid*>& out) {
  out.clear();
  if (!Finite(p1) || !Finite(p2) || !Finite(p3) || !Finite(p4) || _grids.empty()) return;
  const int x0 =
      std::clamp(std::min({PosToX(p1.x), PosToX(p2.x), PosToX(p3.x), PosToX(p4.x)}), 0, MapCol() - 1);
  const int x1 =
      std::clamp(std::max({PosToX(p1.x), PosToX(p2.x), PosToX(p3.x), PosToX(p4.x)}), 0, MapCol() - 1);
  const int y0 =
      std::clamp(std::min({PosToY(p1.y), PosToY(p2.y), PosToY(p3.y), PosToY(p4.y)}), 0, MapRow() - 1);
  const int y1 =
      std::clamp(std::max({PosToY(p1.y), PosToY(p2.y), PosToY(p3.y), PosToY(p4.y)}), 0, MapRow() - 1);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) out.push_back(&_grids[static_cast<size_t>(x * MapRow() + y)]);
  }
}

// The point must lie strictly left of all four edges, so the corners have to run counter-clockwise
// (y up) and a point on an edge is outside. For corners (0,0), (2,0), (2,2), (0,2) and point
// (1,1), the first edge gives 2 * 1 - 0 * 1 = 2, which passes. Clockwise corners would reject
// points inside the box.
bool Battle::PointInBox(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                        engine::Vector3 p4) {
  const auto leftOf = [&point](engine::Vector3 a, engine::Vector3 b) {
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) > 0;
  };
  return leftOf(p1, p2) && leftOf(p2, p3) && leftOf(p3, p4) && leftOf(p4, p1);
}

// ---- unit queries ----

bool Battle::PassesCamp(const BattleRole& unit, const BattleRole& target, TargetCamp targetCamp) const {
  switch (targetCamp) {
    case TargetCamp::敌方:
      return target.Camp() != unit.Camp();
    case TargetCamp::我方:
      return target.Camp() == unit.Camp();
    default:
      return true;
  }
}

const std::vector<engine::Ref<BattleRole>>& Battle::CampList(Camp camp) const {
  return camp == Camp::我方 ? _actors : _enemies;
}

// Visits cells in the order _scanOrder supplies, and units within a cell in registration order,
// until visit returns false. The visitor runs while a cell's list is being iterated, so it must
// not register or remove units.
template <class Visit>
void Battle::ScanNearestFirst(const BattleRole& unit, float range, Visit&& visit) {
  const BattleGrid* centre = unit.BattleGrid;
  if (!centre) return;
  int x0, x1, y0, y1;
  SquareSpan(*centre, range, x0, x1, y0, y1);
  if (x0 > x1 || y0 > y1) return;
  // Near a grid edge the two sides differ, so the longer one sizes the offsets and the loop skips
  // those that fall outside. With the centre in column 1, x0 = 0 and x1 = 4, halfX is 3, and an
  // offset of -2 gives column -1, which must be skipped before _grids is indexed.
  const int halfX = std::max(centre->X - x0, x1 - centre->X);
  const int halfY = std::max(centre->Y - y0, y1 - centre->Y);
  const int rows = MapRow();
  for (const GridScanOrder::Offset offset : _scanOrder.Offsets(halfX, halfY)) {
    const int x = centre->X + offset.dx;
    const int y = centre->Y + offset.dy;
    if (x < x0 || x > x1 || y < y0 || y > y1) continue;
    for (const engine::Ref<BattleRole>& entry : _grids[static_cast<size_t>(x * rows + y)].BattleRoles) {
      if (!visit(entry)) return;
    }
  }
}

// Takes the first match in scan order. Of two matching units in one cell, the one registered
// earlier wins even if the other stands closer.
engine::Ref<BattleRole> Battle::FindOne(const BattleRole& unit, float range, TargetCamp targetCamp,
                                        bool ignoreSelf) {
  engine::Ref<BattleRole> found;
  const engine::Vector3 pos = unit.Pos();
  ScanNearestFirst(unit, range, [&](const engine::Ref<BattleRole>& entry) {
    const BattleRole* target = Present(entry, false);
    if (!target || (ignoreSelf && target == &unit) || !PassesCamp(unit, *target, targetCamp)) return true;
    if (!InRange(pos, *target, range)) return true;
    found = entry;
    return false;
  });
  return found;
}

engine::Ref<BattleRole> Battle::FindTreatmentOne(const BattleRole& unit, float range, TargetCamp targetCamp) {
  engine::Ref<BattleRole> found;
  int largest = 0;
  const engine::Vector3 pos = unit.Pos();
  ScanNearestFirst(unit, range, [&](const engine::Ref<BattleRole>& entry) {
    const BattleRole* target = Present(entry, false);
    if (!target || !PassesCamp(unit, *target, targetCamp) || !InRange(pos, *target, range)) return true;
    const int loss = target->LossHp();
    // Starting from 0 with a strict test means a unit that has lost no health is not chosen, so
    // the result can be null. Equal losses keep the one scanned first. The searching unit can be
    // chosen itself when the camp test lets it through.
    if (loss > largest) {
      largest = loss;
      found = entry;
    }
    return true;
  });
  return found;
}

engine::Ref<BattleRole> Battle::FindTreatmentOne(TargetCamp targetCamp) {
  if (targetCamp != TargetCamp::我方 && targetCamp != TargetCamp::敌方) return nullptr;
  engine::Ref<BattleRole> found;
  int largest = 0;
  for (const engine::Ref<BattleRole>& entry : targetCamp == TargetCamp::我方 ? _actors : _enemies) {
    // Unlike the ranged search, this one goes through the whole camp list and keeps invisible
    // units.
    const BattleRole* unit = Present(entry, true);
    if (!unit) continue;
    const int loss = unit->LossHp();
    if (loss > largest) {
      largest = loss;
      found = entry;
    }
  }
  return found;
}

// Results come in cell order, column by column, not by distance. The searching unit is included if
// the camp test admits it, unless it is in ignore.
void Battle::FindAll(const BattleRole& unit, float range, TargetCamp targetCamp,
                     const std::vector<engine::Ref<BattleRole>>* ignore,
                     std::vector<engine::Ref<BattleRole>>& out) {
  out.clear();
  const BattleGrid* centre = unit.BattleGrid;
  if (!centre) return;
  int x0, x1, y0, y1;
  SquareSpan(*centre, range, x0, x1, y0, y1);
  const engine::Vector3 pos = unit.Pos();
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      for (const engine::Ref<BattleRole>& entry : _grids[static_cast<size_t>(x * MapRow() + y)].BattleRoles) {
        const BattleRole* target = Present(entry, false);
        if (!target || !PassesCamp(unit, *target, targetCamp) || Ignored(ignore, *target)) continue;
        if (InRange(pos, *target, range)) out.push_back(entry);
      }
    }
  }
}

// Needs no searching unit, so the camp is absolute and the cells come from the position. A unit
// registered in no cell is not found, however close it is.
void Battle::FindAll(engine::Vector3 pos, float range, TargetCamp targetCamp,
                     const std::vector<engine::Ref<BattleRole>>* ignore, bool withInvisible,
                     std::vector<engine::Ref<BattleRole>>& out) {
  out.clear();
  if (!Finite(pos) || _grids.empty()) return;
  const float left = pos.x - range;
  const float right = pos.x + range;
  const float bottom = pos.y - range;
  const float top = pos.y + range;
  if (std::isnan(left) || std::isnan(right) || std::isnan(bottom) || std::isnan(top)) return;
  const int x1 = ClampColumn(right);
  const int y0 = ClampRow(bottom);
  const int y1 = ClampRow(top);
  for (int x = ClampColumn(left); x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      for (const engine::Ref<BattleRole>& entry : _grids[static_cast<size_t>(x * MapRow() + y)].BattleRoles) {
        const BattleRole* target = Present(entry, withInvisible);
        if (!target || !PassesAbsoluteCamp(*target, targetCamp) || Ignored(ignore, *target)) continue;
        if (InRange(pos, *target, range)) out.push_back(entry);
      }
    }
  }
}

void Battle::FindSeveral(const BattleRole& unit, float range, TargetCamp targetCamp, int count,
                         const std::vector<engine::Ref<BattleRole>>* ignore,
                         std::vector<engine::Ref<BattleRole>>& out) {
  FindAll(unit, range, targetCamp, ignore, _findScratch);
  // Cleared only after the search has finished reading ignore, so the same list can serve as both
  // ignore and out.
  out.clear();
  if (static_cast<int>(_findScratch.size()) <= count) {
    out.assign(_findScratch.begin(), _findScratch.end());
    return;
  }
  // Each pick is erased from the scratch list, so one entry can't be drawn twice: 2 out of 5 means
  // a draw from 5 and then one from 4. A count of zero or less leaves out empty unless there were
  // no candidates to begin with, which gives the same result.
  for (int drawn = 0; drawn < count; ++drawn) {
    const int index = engine::GameRandom().Range(0, static_cast<int>(_findScratch.size()));
    out.push_back(_findScratch[static_cast<size_t>(index)]);
    _findScratch.erase(_findScratch.begin() + index);
  }
}

engine::Ref<BattleRole> Battle::FindRandom(const BattleRole& unit, TargetCamp targetCamp) {
  const std::vector<engine::Ref<BattleRole>>* list = nullptr;
  switch (targetCamp) {
    case TargetCamp::敌方:
      list = &CampList(unit.OppoCamp());
      break;
    case TargetCamp::我方:
      list = &CampList(unit.Camp());
      break;
    default:
      // The camp is drawn before the unit, so a camp of 1 and a camp of 9 have the same chance of
      // being picked.
      list = engine::GameRandom().Range(0, 2) == 0 ? &_actors : &_enemies;
  }
  if (list->empty()) return nullptr;
  return (*list)[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(list->size())))];
}

// Reads the camp list instead of the cells, so distance is no limit and units without a cell are
// considered too.
engine::Ref<BattleRole> Battle::NearestBattleRole(const BattleRole& unit, Camp camp) {
  engine::Ref<BattleRole> nearest;
  float best = 0;
  const engine::Vector3 pos = unit.Pos();
  for (const engine::Ref<BattleRole>& entry : CampList(camp)) {
    const BattleRole* other = Present(entry, true);
    if (!other || other == &unit) continue;
    const float distance = SquaredDistance(pos, other->Pos());
    // The first candidate is taken through the null test, because best starts at 0 and no distance
    // could be below it.
    if (!nearest || distance < best) {
      nearest = entry;
      best = distance;
    }
  }
  return nearest;
}
