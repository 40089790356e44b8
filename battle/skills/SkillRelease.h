#pragma once

#include <cstdint>

#include "battle/units/BattleRole.h"
#include "battle/units/SkillBonusStat.h"
#include "data/GameEnums.h"

// What every skill release starts from, the line skills and the other kinds alike.

// A release's amount: the base (flat damage plus the caster's bonus stat x percent / 100, an
// integer product divided as a float, no ceiling) and that base at the release's percentage.
struct ReleaseAmount {
  float base = 0;
  float scaled = 0;
};

// For any level row with Damage, DamageBonusType and DamageBonusPre.
template <class Row>
ReleaseAmount ReleaseAmountOf(const BattleRole& caster, const Row& row, int damagePre) {
  const int64_t stat = BonusStat(caster, row.DamageBonusType);
  const float base = static_cast<float>(row.Damage) + static_cast<float>(stat * row.DamageBonusPre) / 100.0f;
  return {base, base * static_cast<float>(damagePre) / 100.0f};
}

// The side a caster's skill harms: the other one, or its own while it is charmed.
inline TargetCamp HarmCamp(const BattleRole& caster) {
  return caster.IsMeihuo() ? TargetCamp::我方 : TargetCamp::敌方;
}

// The side it heals: its own, or the other while it is charmed.
inline TargetCamp HealCamp(const BattleRole& caster) {
  return caster.IsMeihuo() ? TargetCamp::敌方 : TargetCamp::我方;
}
