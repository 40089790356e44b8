/*
 * Keeps the halo bonuses of a side in one table for everyone and three keyed tables, and sums the
 * entries that fit a given unit. Adding or clearing bumps a version counter shared by all
 * instances, which BattleRole::Totals compares to decide whether its cached sums are stale.
 */
#include "battle/units/BattleHaloTables.h"

#include <algorithm>
#include <climits>

void BattleHaloTables::AddPassive(PassiveType type, int32_t value) {
  _passive.Add(type, value);
  ++_version;
}

void BattleHaloTables::AddMenpaiPassive(int32_t menpaiId, PassiveType type, int32_t value) {
  _menpaiPassives.Add(menpaiId, type, value);
  ++_version;
}

void BattleHaloTables::AddRolePassive(int32_t roleId, PassiveType type, int32_t value) {
  _rolePassives.Add(roleId, type, value);
  ++_version;
}

void BattleHaloTables::AddGenderPassive(Gender gender, PassiveType type, int32_t value) {
  _genderPassives.Add(static_cast<int32_t>(gender), type, value);
  ++_version;
}

int32_t BattleHaloTables::Value(PassiveType type, int32_t menpaiId, int32_t roleId, Gender gender,
                                bool withPuppet) const {
  int64_t value = _passive.Value(type);
  value += _menpaiPassives.Value(menpaiId, type);
  value += _rolePassives.Value(roleId, type);
  value += _genderPassives.Value(static_cast<int32_t>(gender), type);
  // A unit whose own gender is 傀儡 already got this table on the line above, so passing true for it
  // would count the table twice; BattleRole::Totals passes false there.
  if (withPuppet) value += _genderPassives.Value(static_cast<int32_t>(Gender::傀儡), type);
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void BattleHaloTables::AddTo(std::array<int64_t, kPassiveTypeCount>& sums, int32_t menpaiId, int32_t roleId,
                             Gender gender, bool withPuppet) const {
  const PassiveTable* tables[] = {
      &_passive, _menpaiPassives.Find(menpaiId), _rolePassives.Find(roleId),
      _genderPassives.Find(static_cast<int32_t>(gender)),
      withPuppet ? _genderPassives.Find(static_cast<int32_t>(Gender::傀儡)) : nullptr};
  for (const PassiveTable* table : tables) {
    if (!table) continue;
    for (int32_t kind = 0; kind < kPassiveTypeCount; ++kind) {
      // Adds onto what the caller put in sums and does not clamp; RebuildPassiveTotals saturates
      // once at the end.
      sums[static_cast<size_t>(kind)] += table->Value(static_cast<PassiveType>(kind));
    }
  }
}

void BattleHaloTables::Clear() {
  _passive.Clear();
  _menpaiPassives.Clear();
  _rolePassives.Clear();
  _genderPassives.Clear();
  ++_version;
}
