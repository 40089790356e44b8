#pragma once

#include <vector>

#include "engine/Ref.h"

class BattleRole;

// One cell of the battle grid: its column and row and the units registered in it, in
// registration order. A unit leaves only when it registers elsewhere, the grid is cleared, or it
// is destroyed, so readers still apply the disappear test to every entry.
class BattleGrid {
 public:
  void Init(int x, int y);
  // Appends the unit and makes this its cell.
  void AddBattleRole(BattleRole& unit);
  // Takes the unit out and clears its cell.
  void RemoveBattleRole(BattleRole& unit);
  // What taking the unit out and appending it again leaves (the unit last, the others in their
  // order), done in place.
  void ReaddBattleRole(BattleRole& unit);
  // Drops entries whose unit has been destroyed.
  void RemoveDestroyed();
  // Empties the list; the units' own cell fields are left as they are.
  void Clear() { BattleRoles.clear(); }

  int X = 0;
  int Y = 0;
  std::vector<engine::Ref<BattleRole>> BattleRoles;
};
