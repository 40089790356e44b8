/*
 * Forwards combat's numbers, words and skill names to the current BattleView, which is fetched
 * again on each call, so nothing is kept here. Number goes through NumberAt, which gives both the
 * same formatting, while words are passed on unchanged.
 */
#include "battle/combat/BattleCombatShow.h"

#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/SkillManager.h"
#include "foundation/UnityUtils.h"

namespace combat_show {

void Number(const BattleRole& at, DamageItemType type, int value) {
  NumberAt(at.Pos(), type, value);
}

void NumberAt(engine::Vector3 position, DamageItemType type, int value) {
  BattleView::Current().ShowDamageItem(position, type, UnityUtils::DamageFormat(value));
}

void Word(const BattleRole& at, DamageItemType type, std::string_view text) {
  BattleView::Current().ShowDamageItem(at.Pos(), type, text);
}

void SkillName(const BattleRole& over, int skillId) {
  BattleView::Current().ShowSkill(over, SkillManager::Instance().SkillName(skillId));
}

}  // namespace combat_show
