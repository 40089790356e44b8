#include <algorithm>
#include <any>

#include "battle/combat/BattleCombatShow.h"
#include "battle/combat/Throw.h"
#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"
#include "data/BattleManager.h"
#include "data/FloatToInt.h"
#include "data/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "foundation/Param.h"
#include "foundation/TimerMgr.h"
#include "foundation/UnityUtils.h"

using engine::Ref;

namespace {

constexpr float kShuangdaoDelay = 0.2f;
constexpr float kLianzhuDelay = 0.1f;

// The unit of a timer's parameter, when it is a unit's state machine whose object still exists.
// Neither a pause nor the unit's death stops the follow-up: a dead unit counts the attack, and
// the blow or the shot goes as far as the unit's state lets it.
Ref<BattleRole> UnitOf(const std::any& param) {
  const auto* fsm = std::any_cast<Ref<BattleFsm>>(&param);
  if (!fsm || !*fsm) return nullptr;
  return (*fsm)->battleRole;
}

// The side a unit's blows land on: the other one, or its own while it is charmed.
TargetCamp StrikeCamp(const BattleRole& unit) {
  return unit.IsMeihuo() ? TargetCamp::我方 : TargetCamp::敌方;
}

float DistanceSquared(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void Battle::AtkAction(BattleFsm& fsm, std::optional<InvisibleAttackData> invisibleAttackData) {
  const Ref<BattleRole> unit = fsm.battleRole;
  if (!unit) return;
  AttackRefresh(fsm);
  BattleRole& a = *unit;
  if (a.ThrowId() <= 0) {
    const Ref<BattleRole> target = a.HatedBattleRole();
    if (!target || !BattleManager::AbleAtk(a.IsMeihuo(), a.Camp(), target->Camp())) return;
    JinzhanAtk(unit, target, 100, invisibleAttackData);
    if (a.PassiveValue(PassiveType::双刀流) > 0) ScheduleFollowUp(fsm, kShuangdaoDelay, true);
    return;
  }
  CreateThrow(fsm, 100, invisibleAttackData);
  if (a.PassiveValue(PassiveType::连珠箭) > 0) ScheduleFollowUp(fsm, kLianzhuDelay, false);
}

void Battle::ScheduleFollowUp(BattleFsm& fsm, float delay, bool shuangdao) {
  TimerMgr::Instance().ScheduleOnce(
      [battle = engine::RefTo(this), shuangdao](const std::any& param) {
        if (!battle) return;
        if (shuangdao) {
          battle->ShuangdaoJianZhanAtk(param);
        } else {
          battle->LianzhuCreateThrow(param);
        }
      },
      std::any(engine::RefTo(&fsm)), delay);
}

void Battle::ShuangdaoJianZhanAtk(const std::any& param) {
  const Ref<BattleRole> unit = UnitOf(param);
  if (!unit) return;
  BattleFsm& fsm = *std::any_cast<Ref<BattleFsm>>(param);
  AttackRefresh(fsm);
  JinzhanAtk(unit, unit->HatedBattleRole(), unit->PassiveValue(PassiveType::双刀流), std::nullopt);
}

void Battle::LianzhuCreateThrow(const std::any& param) {
  const Ref<BattleRole> unit = UnitOf(param);
  if (!unit) return;
  BattleFsm& fsm = *std::any_cast<Ref<BattleFsm>>(param);
  AttackRefresh(fsm);
  CreateThrow(fsm, unit->PassiveValue(PassiveType::连珠箭), std::nullopt);
}

void Battle::AttackRefresh(BattleFsm& fsm) {
  const Ref<BattleRole> unit = fsm.battleRole;
  if (!unit) return;
  BattleRole& a = *unit;
  a.AddAtkCount();
  if (a.PreAtkBattleRole() == a.HatedBattleRole()) {
    a.AddSameAtkCount();
  } else {
    a.ResetSameAtkCount();
  }
  a.SetPreAtkBattleRole(a.HatedBattleRole());

  // By index: a release may create units, never entries of these lists.
  for (size_t i = 0; i < a.AtkCountSkills.size(); ++i) {
    const TriggerAtkCountSkill entry = a.AtkCountSkills[i];
    if (entry.atkCount != 0 && a.AtkCount() % entry.atkCount == 0)
      FireCountSkill(unit, entry.skillId, entry.skillLv);
  }
  for (size_t i = 0; i < a.SameAtkCountSkills.size(); ++i) {
    const TriggerSameAtkCountSkill entry = a.SameAtkCountSkills[i];
    if (entry.atkCount != 0 && a.SameAtkCount() % entry.atkCount == 0) {
      FireCountSkill(unit, entry.skillId, entry.skillLv);
    }
  }
  for (size_t i = 0; i < a.TouchSkills.size(); ++i) {
    const TriggerTouchSkill entry = a.TouchSkills[i];
    if (SkillManager::Instance().IsPower(entry.skillId) && UnityUtils::IsInRate(entry.rate)) {
      a.AddPowerSkillId(entry.skillId, entry.lv);
    }
  }
}

void Battle::FireCountSkill(Ref<BattleRole> unit, int skillId, int skillLv) {
  if (SkillManager::Instance().IsPower(skillId)) {
    unit->AddPowerSkillId(skillId, skillLv);
    return;
  }
  const SkillReleaseResult result = ReleaseSkill(unit, skillId, skillLv, true, true, 100);
  if (!unit) return;
  for (const Ref<BattleAnimation>& animation : result.battleAnimations) {
    unit->AddBattleRoleAnimation(skillId, animation);
  }
}

void Battle::JinzhanAtk(Ref<BattleRole> battleRole, Ref<BattleRole> targetBattleRole, int pre,
                        std::optional<InvisibleAttackData> invisibleAttackData) {
  if (!battleRole || battleRole->IsDead() || UnityUtils::IsDisappear(targetBattleRole, true)) return;
  const AtkResult result =
      Attack(battleRole, targetBattleRole, AtkDamageSource::普通, pre, invisibleAttackData);
  TouchSkill(battleRole);
  const int splash = battleRole->PassiveValue(PassiveType::溅射);
  if (!result.isHit || splash <= 0) return;
  SplashAt(battleRole, CeilToInt(static_cast<float>(pre) / 100.0f *
                                 (static_cast<float>(splash) / 100.0f * static_cast<float>(result.Damage))));
  JiansheAnimationPlay(battleRole);
}

void Battle::SplashAt(Ref<BattleRole> attacker, int damage) {
  if (damage < 1) return;
  // A charmed unit splashes its own side, but never itself.
  _ignoreOne.assign(1, attacker);
  FindAll(*attacker, Param::JiansheRange, StrikeCamp(*attacker), &_ignoreOne, _splashScratch);
  for (const Ref<BattleRole>& unit : _splashScratch) {
    if (!unit) continue;
    combat_show::Number(*unit, DamageItemType::溅射, damage);
    unit->AddHp(-damage, attacker);
  }
}

void Battle::CreateThrow(BattleFsm& fsm, int damagePre,
                         std::optional<InvisibleAttackData> invisibleAttackData) {
  const Ref<BattleRole> unit = fsm.battleRole;
  if (!unit) return;
  const Ref<BattleRole> target = unit->HatedBattleRole();
  if (UnityUtils::IsDisappear(target, true)) return;
  if (const Ref<Throw> main = GetThrow()) {
    main->Load(unit, target, damagePre, false, invisibleAttackData,
               unit->PassiveValue(PassiveType::弹道弹射) + 1);
  }
  const int arrows = unit->PassiveValue(PassiveType::分裂箭);
  if (arrows > 0) SplitArrows(unit, target, damagePre, arrows);
}

void Battle::SplitArrows(Ref<BattleRole> attacker, Ref<BattleRole> target, int damagePre, int arrows) {
  // A charmed shooter aims at its own side, never at itself.
  _ignoreTwo.assign({target, attacker});
  FindAll(*attacker, attacker->AtkRange(), StrikeCamp(*attacker), &_ignoreTwo, _splitScratch);
  if (static_cast<int>(_splitScratch.size()) > arrows) {
    const engine::Vector3 from = attacker->Pos();
    std::stable_sort(_splitScratch.begin(), _splitScratch.end(),
                     [from](const Ref<BattleRole>& x, const Ref<BattleRole>& y) {
                       return DistanceSquared(x->Pos(), from) < DistanceSquared(y->Pos(), from);
                     });
    _splitScratch.resize(static_cast<size_t>(arrows));
  }
  for (const Ref<BattleRole>& unit : _splitScratch) {
    if (const Ref<Throw> arrow = GetThrow()) arrow->Load(attacker, unit, damagePre, true, std::nullopt, 1);
  }
}

void Battle::JiansheAnimationPlay(Ref<BattleRole> battleRole) {
  JiansheEffect(battleRole);
}

void Battle::InitThrows() {
  _throws.clear();
  _flyingThrows.clear();
  _throwTransform = owner().Find("Throw");
}

Ref<Throw> Battle::GetThrow() {
  Ref<Throw> projectile;
  while (!projectile && !_throws.empty()) {
    projectile = _throws.front();
    _throws.pop_front();
  }
  if (!projectile) {
    const Ref<engine::GameObject> object = engine::Instantiate("Prefabs/throw", _throwTransform);
    if (!object) return nullptr;
    projectile = object->GetComponent<Throw>();
    if (!projectile) projectile = object->AddComponent<Throw>();
    projectile->Init(engine::RefTo(this));
  }
  _flyingThrows.push_back(projectile);
  return projectile;
}

void Battle::RecycleThrow(Ref<Throw> t) {
  if (!t) return;
  const auto it = std::find(_flyingThrows.begin(), _flyingThrows.end(), t);
  if (it == _flyingThrows.end()) return;
  _flyingThrows.erase(it);
  _throws.push_back(t);
  t->_flying = false;
  t->Hide();
}

void Battle::RecycleFlyingThrow() {
  _throws.clear();
  _flyingThrows.clear();
  UnityUtils::DestroyAllChildren(_throwTransform);
}
