#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "battle/AtkDamageSource.h"
#include "battle/AtkResult.h"
#include "battle/BattleRoleRefresh.h"
#include "battle/BattleType.h"
#include "battle/DefValue.h"
#include "battle/InvisibleAttackData.h"
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

class BattleFsm;
class BattleRole;
class Throw;

// The battle controller on the main scene's child "Battle". Its methods are split across files by
// concern; each block below lists the methods of one file.
class Battle : public engine::Component {
 public:
  // ---- set-up, waves, spawning, loop, recruiting, tear-down (Battle.cpp, BattleWaves.cpp) ----
  void Init();
  void Begin(int levelId, LevelItemType levelItemType, BattleType battleType, int guajiCount);
  void Close();
  void Hide();

  void Pause() { _isPause = true; }
  void Continue() { _isPause = false; }
  bool IsPause() const { return _isPause; }

  int LevelId() const { return _levelId; }
  LevelItemType GetLevelItemType() const { return _levelItemType; }
  BattleType GetBattleType() const { return _battleType; }

  // ---- grid and spatial queries (BattleGridQueries.cpp) ----

  // ---- combat resolution (BattleCombat.cpp) ----
  // Units are passed by handle: an attacker may be gone (dead, destroyed or invisible) by the time
  // its blow or projectile lands, and every rule below says what happens then.

  // Damage of an attack value against a defence value, spread by up to 5 percent either way.
  int DamageValue(float atk, float def);
  // One normal attack of damagePre percent (100 for a plain blow).
  AtkResult Attack(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target,
                   AtkDamageSource damageSource, int damagePre,
                   std::optional<InvisibleAttackData> invisibleAttackData);
  // The target's defence after the attacker's armour ignore; may be negative.
  float RelativeDef(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target);
  // Damage after every percentage modifier of both sides, rounded up.
  int StackingDamage(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, float damage);
  // Damage of counterer's strike back at victim; 0 when victim is beyond counterer's reach.
  int FanjiDamage(engine::Ref<BattleRole> counterer, engine::Ref<BattleRole> victim);
  // A strike from behind: both face the same way.
  bool IsBeici(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target);
  // Critical chance in percent.
  int Critical(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, int biCircleRate);
  // Applies damage through the target's defence reactions; returns the HP the target lost. A hit
  // that is not blocked takes at least 1. Every damaging blow, skill and effect ends here.
  int DefSkill(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, int damage,
               DamageType damageType, bool isCircle);
  // Rolls the target's defence skills against one hit.
  DefValue DefPassiveDamage(float damage, engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target,
                            bool isCritical);
  // Damage of holder's pull-and-counter strike of damagePre percent.
  int LiuyunDamage(engine::Ref<BattleRole> holder, engine::Ref<BattleRole> attacker, int damagePre);
  // One heal of a healer.
  void Treatment(engine::Ref<BattleRole> healer, engine::Ref<BattleRole> target);

  // ---- attack actions and projectiles (BattleAttack.cpp) ----
  // The swing's action at its damage frame, once per swing. invisibleAttackData goes with the
  // first blow or main projectile only; the attack state clears its copy and marks the swing as
  // acted afterwards.
  void AtkAction(BattleFsm& fsm, std::optional<InvisibleAttackData> invisibleAttackData);
  // Counts an attack and fires the count-triggered skills.
  void AttackRefresh(BattleFsm& fsm);
  // One melee blow of pre percent, with splash.
  void JinzhanAtk(engine::Ref<BattleRole> battleRole, engine::Ref<BattleRole> targetBattleRole, int pre,
                  std::optional<InvisibleAttackData> invisibleAttackData);
  // The main projectile and the split arrows.
  void CreateThrow(BattleFsm& fsm, int damagePre, std::optional<InvisibleAttackData> invisibleAttackData);
  void JiansheAnimationPlay(BattleFsm& fsm);

  // Finds the child "Throw" and empties the pool; called once by Init.
  void InitThrows();
  // A projectile from the pool, now counted as flying; null when none can be made.
  engine::Ref<Throw> GetThrow();
  // Back to the pool; a projectile that is not flying is left as it is.
  void RecycleThrow(engine::Ref<Throw> t);
  // Tear-down: empties the pool and destroys every projectile.
  void RecycleFlyingThrow();
  const std::vector<engine::Ref<Throw>>& FlyingThrows() const { return _flyingThrows; }
  size_t IdleThrowCount() const { return _throws.size(); }

  // ---- skill triggers and releases (BattleSkills.cpp, BattleSkillRelease.cpp, BattleLineSkills.cpp) ----

  // ---- level-up choice and halos (BattleLevelUp.cpp, BattleHalo.cpp) ----

  // ---- death, rebirth, recall, summons, control (BattleDeath.cpp) ----
  // Called once per death by the dead state.
  void RemoveBattleRole(engine::Ref<BattleRole> unit);
  // Advances the rebirth timers; called by the battle tick.
  void RefreshRebornTime();
  // Seconds before a fallen unit returns.
  float GetRebornTime(engine::Ref<BattleRole> unit);
  void Reborn(engine::Ref<BattleRole> unit);
  // Recall from the unit window.
  void Zhaohui(engine::Ref<BattleRole> unit);
  const std::vector<BattleRoleRefresh>& BattleRoleRefreshes() const { return _battleRoleRefreshes; }
  void ClearBattleRoleRefreshes() { _battleRoleRefreshes.clear(); }

  // ---- results, rewards, idle mode (BattleResults.cpp) ----

 private:
  // ---- state of set-up, waves and loop ----
  BattleType _battleType = BattleType::正常;
  int _guajiBattleCount = 0;
  bool _isPause = true;
  int _levelId = 0;
  LevelItemType _levelItemType = LevelItemType::关卡;

  // ---- state of the grid ----

  // ---- state of combat, attacks and projectiles ----
  void SplashAt(engine::Ref<BattleRole> attacker, int pre, int damage);
  void SplitArrows(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, int damagePre);
  void ScheduleFollowUp(BattleFsm& fsm, float delay, bool shuangdao);

  std::deque<engine::Ref<Throw>> _throws;
  std::vector<engine::Ref<Throw>> _flyingThrows;
  engine::Ref<engine::GameObject> _throwTransform;

  // ---- state of skills ----

  // ---- state of level-up and halos ----

  // ---- state of death, rebirth and summons ----
  std::vector<BattleRoleRefresh> _battleRoleRefreshes;

  // ---- state of results ----
};

// Makes Battle available to scenes by its type name.
void RegisterBattleComponents();
