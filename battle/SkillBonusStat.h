#pragma once

#include "battle/BattleRole.h"
#include "data/GameEnums.h"

// The stat a skill's bonus is taken from, as the skills read it (a float); 0 for a bonus type
// without one.
inline float BonusStat(const BattleRole& caster, DamageBonusType bonusType) {
  switch (bonusType) {
    case DamageBonusType::攻击力:
      return static_cast<float>(caster.Atk());
    case DamageBonusType::力量:
      return static_cast<float>(caster.Liliang());
    case DamageBonusType::体魄:
      return static_cast<float>(caster.Tipo());
    case DamageBonusType::身法:
      return static_cast<float>(caster.Shenfa());
    case DamageBonusType::等级:
      return static_cast<float>(caster.Lv());
  }
  return 0;
}
