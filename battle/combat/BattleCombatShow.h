#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "engine/Math.h"

class BattleRole;

// The floating numbers, words and skill names of combat, shown through the battle screen.
namespace combat_show {

// A number at a unit's position, formatted as damage numbers are.
void Number(const BattleRole& at, DamageItemType type, int value);
void NumberAt(engine::Vector3 position, DamageItemType type, int value);
// A word such as "闪避" at a unit's position.
void Word(const BattleRole& at, DamageItemType type, std::string_view text);
// The skill's name over a unit.
void SkillName(const BattleRole& over, int skillId);

}  // namespace combat_show
