// Skill releases and skill effects come with the skills work, which replaces this file. Until then
// combat calls these, no skill is released and no effect is shown.
#include "battle/Battle.h"

SkillReleaseResult Battle::ReleaseSkill(engine::Ref<BattleRole> /*battleRole*/, int /*skillId*/,
                                        int /*skillLv*/, bool /*ableFenxue*/, bool /*ableFantan*/,
                                        int /*damagePre*/) {
  return {};
}

void Battle::TouchSkill(engine::Ref<BattleRole> /*battleRole*/) {}

void Battle::PlayPowerSkillEffect(engine::Ref<BattleRole> /*attacker*/, engine::Ref<BattleRole> /*target*/,
                                  const TriggerPassiveSkill& /*entry*/, int /*animationId*/) {}

void Battle::JiansheEffect(engine::Ref<BattleRole> /*battleRole*/) {}

void Battle::TreatmentEffect(engine::Ref<BattleRole> /*healer*/, engine::Ref<BattleRole> /*target*/) {}
