/*
 * Takes fallen units off the field and brings back those that may return. RemoveBattleRole sends a
 * manipulated unit to Manipulate, where it changes sides or leaves for good, and other units to
 * NormalRemoveBattleRole. Units due for rebirth wait in _battleRoleRefreshes until
 * RefreshRebornTime has counted their time and calls Reborn. The rest leave their caster's summon
 * list and enter the destroy queue.
 */
#include <algorithm>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"

using engine::Ref;

namespace {

// Looks at the type alone, so callers must deal with the camp themselves.
bool WaitsForRebirth(const BattleRole& unit) {
  return unit.RoleType() == BattleRoleType::英雄 || unit.RoleType() == BattleRoleType::援兵;
}

// Every unit the dead one had taken over dies with it.
void KillControlled(BattleRole& unit) {
  for (const Ref<BattleRole>& controlled : unit.ManipulateList()) {
    if (controlled) controlled->Dead();
  }
}

// The unit's bar, icons, buffs and effects go, and its object is switched off.
void TakeOffField(BattleRole& unit) {
  unit.RemoveHpItem();
  unit.RemoveDebuffItems();
  unit.ClearAllBattleRoleAnimations();
  unit.owner().SetActive(false);
}

}  // namespace

void Battle::RemoveBattleRole(Ref<BattleRole> unit) {
  if (!unit) return;
  if (unit->IsManipulate()) {
    Manipulate(unit);
  } else {
    NormalRemoveBattleRole(unit);
  }
}

void Battle::NormalRemoveBattleRole(Ref<BattleRole> unit) {
  BattleRole& u = *unit;
  TakeOffField(u);
  const Camp camp = u.Camp();
  // Tested before rebirth, so a hero or reinforcement on the enemy side is destroyed and rewarded
  // like any other enemy.
  if (camp == Camp::敌方) {
    RemoveEnemy(unit);
    LeaveCaster(unit);
    AddDestroyBattleRoleQueue(unit);
    KillEnemy(u.exp, u.jinqian);
  } else if (WaitsForRebirth(u)) {
    // The unit is neither removed from _actors nor queued for destruction, because the same object
    // comes back.
    _battleRoleRefreshes.push_back({unit, 0.0f});
  } else {
    RemoveActor(unit);
    LeaveCaster(unit);
    AddDestroyBattleRoleQueue(unit);
  }
  KillControlled(u);
  for (const Ref<BattleRole>& ally : camp == Camp::敌方 ? _enemies : _actors) {
    if (ally) ally->OwnSideDead();
  }
  FireDeadSkills(unit);
}

void Battle::FireDeadSkills(Ref<BattleRole> unit) {
  // By index: a release may summon, never change the dead unit's own lists.
  for (size_t i = 0; unit && i < unit->DeadSkills.size(); ++i) {
    const TriggerPassiveSkill entry = unit->DeadSkills[i];
    if (!SkillManager::Instance().IsDeadTouch(entry.skillId)) continue;
    const SkillReleaseResult result = ReleaseSkill(unit, entry.skillId, entry.skillLv, false, true, 100);
    // The release may leave the ref empty, and the animations need a unit to hang on.
    if (!unit) return;
    for (const Ref<BattleAnimation>& animation : result.battleAnimations) {
      unit->AddBattleRoleAnimation(entry.skillId, animation);
    }
  }
}

void Battle::LeaveCaster(const Ref<BattleRole>& unit) {
  const Ref<BattleRole> caster = unit->FromBattleRole();
  if (!caster) return;
  // An enemy caster's count for the skill never goes down during the battle.
  if (unit->Camp() == Camp::敌方) {
    caster->RetireCallBattleRole(unit->FromSkillId(), unit);
  } else {
    caster->RemoveCallBattleRoles(unit->FromSkillId(), unit);
  }
}

void Battle::Manipulate(Ref<BattleRole> unit) {
  BattleRole& u = *unit;
  const Ref<BattleRole> controller = u.ManipulateBattleRole();
  // An equal camp means the unit has already changed sides and has now fallen again. An enemy
  // taken by a hero first moves to _actors with full HP; at its next death the camps match and it
  // is removed.
  if (!controller || controller->IsDead() || controller->Camp() == u.Camp()) {
    ManipulateRemoveBattleRole(unit);
  } else {
    if (u.Camp() == Camp::敌方) {
      RemoveEnemy(unit);
      _actors.push_back(unit);
    } else if (u.Camp() == Camp::我方) {
      RemoveActor(unit);
      _enemies.push_back(unit);
    }
    u.Manipuldate(controller->Camp());
  }
  KillControlled(u);
}

void Battle::ManipulateRemoveBattleRole(Ref<BattleRole> unit) {
  BattleRole& u = *unit;
  TakeOffField(u);
  // Must be read before RecoverManipulate, which clears the link to the controller. A living
  // controller drops the unit from its list.
  const Ref<BattleRole> controller = u.ManipulateBattleRole();
  if (controller && !controller->IsDead()) controller->RemoveManipulateBattleRole(unit);
  if (u.Camp() == Camp::敌方) {
    RemoveEnemy(unit);
    if (WaitsForRebirth(u)) {
      // One of the player's heroes that the enemy took over comes home to be reborn.
      _actors.push_back(unit);
      u.RecoverManipulate();
      _battleRoleRefreshes.push_back({unit, 0.0f});
      return;
    }
  } else if (WaitsForRebirth(u)) {
    // A hero whose controller fell before it could change sides stays the player's and returns.
    u.RecoverManipulate();
    _battleRoleRefreshes.push_back({unit, 0.0f});
    return;
  } else {
    RemoveActor(unit);
  }
  LeaveCaster(unit);
  AddDestroyBattleRoleQueue(unit);
}

void Battle::RefreshRebornTime() {
  const float dt = engine::Time::deltaTime();
  // Runs backwards so that erasing an entry does not make the loop skip its neighbour.
  for (size_t i = _battleRoleRefreshes.size(); i-- > 0;) {
    BattleRoleRefresh& entry = _battleRoleRefreshes[i];
    if (!entry.BattleRole) {
      _battleRoleRefreshes.erase(_battleRoleRefreshes.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    entry.CurrentTime += dt;
    if (entry.CurrentTime < GetRebornTime(entry.BattleRole)) continue;
    // The copy is needed because erasing ends the life of the entry that the reference points to.
    const Ref<BattleRole> unit = entry.BattleRole;
    _battleRoleRefreshes.erase(_battleRoleRefreshes.begin() + static_cast<std::ptrdiff_t>(i));
    Reborn(unit);
  }
}

float Battle::GetRebornTime(Ref<BattleRole> unit) {
  const int pre = unit ? unit->PassiveValue(PassiveType::减少复活时间百分比) : 0;
  // The percentage is added, so a negative passive shortens the wait: -20 gives 0.8 of RebornTime.
  return Param::RebornTime + Param::RebornTime * static_cast<float>(pre) / 100.0f;
}

void Battle::Reborn(Ref<BattleRole> unit) {
  if (!unit) return;
  unit->Reborn(ActorCreatePosition());
}

void Battle::Zhaohui(Ref<BattleRole> unit) {
  if (unit) unit->Zhaohui();
}
