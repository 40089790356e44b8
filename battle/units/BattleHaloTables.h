#pragma once

#include <array>
#include <cstdint>

#include "battle/units/KeyedPassiveTables.h"
#include "battle/units/PassiveTable.h"
#include "data/GameEnums.h"

// The halo bonuses of one side, summed per passive kind: for every unit of the side, by sect, by
// role id and by gender. Rebuilt whenever halos change; units add them to their own passives.
class BattleHaloTables {
 public:
  void AddPassive(PassiveType type, int32_t value);
  void AddMenpaiPassive(int32_t menpaiId, PassiveType type, int32_t value);
  void AddRolePassive(int32_t roleId, PassiveType type, int32_t value);
  void AddGenderPassive(Gender gender, PassiveType type, int32_t value);
  void Clear();

  const PassiveTable& Passive() const { return _passive; }
  const KeyedPassiveTables& MenpaiPassives() const { return _menpaiPassives; }
  const KeyedPassiveTables& RolePassives() const { return _rolePassives; }
  const KeyedPassiveTables& GenderPassives() const { return _genderPassives; }

  // What the side's halos give one unit; withPuppet adds the puppet gender's table once.
  int32_t Value(PassiveType type, int32_t menpaiId, int32_t roleId, Gender gender, bool withPuppet) const;
  // Adds Value of every kind to sums, finding each table once.
  void AddTo(std::array<int64_t, kPassiveTypeCount>& sums, int32_t menpaiId, int32_t roleId, Gender gender,
             bool withPuppet) const;
  // Changes whenever any halo table anywhere changes, so a unit can tell its summed totals are stale.
  static uint32_t Version() { return _version; }

 private:
  static inline uint32_t _version = 0;

  PassiveTable _passive;
  KeyedPassiveTables _menpaiPassives;
  KeyedPassiveTables _rolePassives;
  KeyedPassiveTables _genderPassives;
};
