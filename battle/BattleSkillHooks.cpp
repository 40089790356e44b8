// Skill releases and skill effects come with the skills work; until it lands, combat calls these
// and no skill fires and no effect is shown. The skills work replaces this file.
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
