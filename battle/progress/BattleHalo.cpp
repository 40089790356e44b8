/*
 * Rebuilds the passive bonuses that halo skills give to whole sides, sects, single roles or a
 * gender. RefreshHaloSkill is the entry: it empties both tables, then walks the living heroes and
 * the stored enemy halos. Each halo is resolved to its parameter row and passed to
 * AddHaloPassives, which picks the side's table and then the group inside it. Own and enemy halos
 * share that last step with the two tables swapped.
 */
#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/SkillManager.h"
#include "player/HeroManager.h"

namespace {

// The halo detail of a skill of kind Halo; null for any other id.
const HaloSkillDetail* HaloDetail(int skillId) {
  const ::SkillData* skill = SkillManager::Instance().SkillData(skillId);
  if (!skill || skill->SkillType != SkillType::Halo) return nullptr;
  return dynamic_cast<const HaloSkillDetail*>(skill->SkillDetail.get());
}

}  // namespace

// A full rebuild: emptying the tables first drops the halos of heroes who have died or left since
// the last call. _haloSkillIds must be emptied with them, or the level check in SetActorHaloSkill
// would skip the halos that are still held.
void Battle::RefreshHaloSkill() {
  _haloSkillIds.Clear();
  _actorHalo.Clear();
  _enemyHalo.Clear();
  for (const engine::Ref<BattleRole>& unit : _actors) {
    if (!unit || !unit->IsHero() || unit->IsDead()) continue;
    // The talent is applied at level 1, ahead of the unit's listed skills.
    SetHaloSkill(*unit, HeroManager::GetTalentSkillId(unit->RoleId()), 1);
    for (const auto& [skillId, lv] : unit->Skills()) SetHaloSkill(*unit, skillId, lv);
  }
  for (const EnemyHaloData& enemyHaloData : _enemyHaloDatas) SetEnemyHaloSkill(enemyHaloData);
}

void Battle::SetHaloSkill(const BattleRole& battleRole, int skillId, int lv) {
  if (battleRole.Camp() != Camp::敌方) SetActorHaloSkill(battleRole, skillId, lv);
}

void Battle::SetActorHaloSkill(const BattleRole&, int skillId, int lv) {
  const ::SkillData* skill = SkillManager::Instance().SkillData(skillId);
  if (!skill || skill->SkillType != SkillType::Halo) return;
  // A halo held by several heroes counts once: with level 2 applied, another hero's level 2 or
  // level 1 is skipped.
  if (const int* applied = _haloSkillIds.Find(skillId); applied && *applied >= lv) return;
  _haloSkillIds[skillId] = lv;
  const auto* detail = dynamic_cast<const HaloSkillDetail*>(skill->SkillDetail.get());
  if (!detail) return;
  // A level without a parameter row adds nothing.
  const HaloSkillParam* param = SkillManager::GetHaloSkillParam(detail, lv);
  if (param) AddHaloPassives(*detail, param->passives, _actorHalo, _enemyHalo);
}

void Battle::SetEnemyHaloSkill(const EnemyHaloData& enemyHaloData) {
  const HaloSkillDetail* detail = HaloDetail(enemyHaloData.SkillId);
  if (!detail) return;
  const HaloSkillParam* param = SkillManager::GetHaloSkillParam(detail, enemyHaloData.SkillLv);
  // The bosses' 我方 is the enemy side.
  if (param) AddHaloPassives(*detail, param->passives, _enemyHalo, _actorHalo);
}

void Battle::AddHaloPassives(const HaloSkillDetail& detail, const std::vector<Passive>& passives,
                             BattleHaloTables& own, BattleHaloTables& other) {
  if (detail.Camp == TargetCamp::全部) return;
  // The camp is relative to the halo's holder. For a hero, own is _actorHalo; for an enemy halo
  // the caller passes _enemyHalo as own, so 我方 strengthens the enemies.
  BattleHaloTables& tables = detail.Camp == TargetCamp::我方 ? own : other;
  switch (detail.HaloTarget) {
    case HaloTarget::全部:
      SetHaloPassive(tables, passives);
      break;
    case HaloTarget::门派:
      SetHaloPassive(tables, HaloTarget::门派, detail.MenpaiId, passives);
      break;
    case HaloTarget::单位:
      SetHaloPassive(tables, HaloTarget::单位, detail.RoleId1, passives);
      SetHaloPassive(tables, HaloTarget::单位, detail.RoleId2, passives);
      SetHaloPassive(tables, HaloTarget::单位, detail.RoleId3, passives);
      break;
    case HaloTarget::性别:
      SetHaloPassive(tables, detail.gender, passives);
      break;
  }
}

void Battle::SetHaloPassive(BattleHaloTables& tables, const std::vector<Passive>& list) {
  for (const Passive& passive : list) tables.AddPassive(passive.PassiveType, passive.Value);
}

void Battle::SetHaloPassive(BattleHaloTables& tables, HaloTarget target, int id,
                            const std::vector<Passive>& list) {
  // A halo may name fewer than three roles; a slot of 0 or below is skipped here.
  if (id <= 0) return;
  for (const Passive& passive : list) {
    if (target == HaloTarget::门派) {
      tables.AddMenpaiPassive(id, passive.PassiveType, passive.Value);
    } else {
      // Any target other than 门派 is stored by role id, so a new kind of target needs its own
      // branch.
      tables.AddRolePassive(id, passive.PassiveType, passive.Value);
    }
  }
}

void Battle::SetHaloPassive(BattleHaloTables& tables, Gender gender, const std::vector<Passive>& list) {
  for (const Passive& passive : list) tables.AddGenderPassive(gender, passive.PassiveType, passive.Value);
}
