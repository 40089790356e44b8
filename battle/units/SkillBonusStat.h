#pragma once

#include "battle/units/BattleRole.h"
#include "data/GameEnums.h"

// The stat a skill's or an empowered attack's bonus is taken from; 0 for a bonus type without one.
inline int BonusStat(const BattleRole& caster, DamageBonusType bonusType) {
  switch (bonusType) {
    case DamageBonusType::攻击力:
      return caster.Atk();
    case DamageBonusType::力量:
      return caster.Liliang();
    case DamageBonusType::体魄:
      return caster.Tipo();
    case DamageBonusType::身法:
      return caster.Shenfa();
    case DamageBonusType::等级:
      return caster.Lv();
  }
  return 0;
}
