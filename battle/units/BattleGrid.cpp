/*
 * Maintains one cell's unit list together with each unit's pointer back to its cell, so adding and
 * removing change both sides.
 */
#include "battle/units/BattleGrid.h"

#include <algorithm>

#include "battle/units/BattleRole.h"

void BattleGrid::Init(int x, int y) {
  X = x;
  Y = y;
  BattleRoles.clear();
}

void BattleGrid::AddBattleRole(BattleRole& unit) {
  BattleRoles.emplace_back(&unit);
  unit.BattleGrid = this;
}

void BattleGrid::RemoveBattleRole(BattleRole& unit) {
  auto it = std::find_if(BattleRoles.begin(), BattleRoles.end(),
                         [&unit](const engine::Ref<BattleRole>& entry) { return entry.get() == &unit; });
  if (it != BattleRoles.end()) BattleRoles.erase(it);
  unit.BattleGrid = nullptr;
}

void BattleGrid::ReaddBattleRole(BattleRole& unit) {
  auto it = std::find_if(BattleRoles.begin(), BattleRoles.end(),
                         [&unit](const engine::Ref<BattleRole>& entry) { return entry.get() == &unit; });
  // After Clear a unit can still point at this cell without being listed, so it is appended as
  // new.
  if (it == BattleRoles.end()) {
    AddBattleRole(unit);
    return;
  }
  // A cell holds a handful of units: shift the ones behind it down by one.
  std::move(it + 1, BattleRoles.end(), it);
  // Re-adding A to [A, B, C] shifts B and C into the first two places, and this puts A in the
  // third.
  BattleRoles.back() = engine::Ref<BattleRole>(&unit);
  unit.BattleGrid = this;
}

void BattleGrid::RemoveDestroyed() {
  std::erase_if(BattleRoles, [](const engine::Ref<BattleRole>& entry) { return !entry; });
}
