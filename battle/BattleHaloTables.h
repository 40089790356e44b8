#pragma once

#include "battle/KeyedPassiveTables.h"
#include "battle/PassiveTable.h"
#include "data/GameEnums.h"

// The halo bonuses of one side, summed per passive kind: for every unit of the side, by sect, by
// role id and by gender. Rebuilt whenever halos change; units add them to their own passives.
struct BattleHaloTables {
  PassiveTable passive;
  KeyedPassiveTables menpaiPassives;
  KeyedPassiveTables rolePassives;
  KeyedPassiveTables genderPassives;

  // What the side's halos give one unit; withPuppet adds the puppet gender's table once.
  int32_t Value(PassiveType type, int32_t menpaiId, int32_t roleId, Gender gender, bool withPuppet) const;
  void Clear();
};
