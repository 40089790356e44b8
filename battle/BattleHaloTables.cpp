#include "battle/BattleHaloTables.h"

#include <algorithm>
#include <climits>

int32_t BattleHaloTables::Value(PassiveType type, int32_t menpaiId, int32_t roleId, Gender gender,
                                bool withPuppet) const {
  int64_t value = passive.Value(type);
  value += menpaiPassives.Value(menpaiId, type);
  value += rolePassives.Value(roleId, type);
  value += genderPassives.Value(static_cast<int32_t>(gender), type);
  if (withPuppet) value += genderPassives.Value(static_cast<int32_t>(Gender::傀儡), type);
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void BattleHaloTables::Clear() {
  passive.Clear();
  menpaiPassives.Clear();
  rolePassives.Clear();
  genderPassives.Clear();
}
