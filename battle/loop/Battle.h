#pragma once

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/combat/AtkDamageSource.h"
#include "battle/combat/AtkResult.h"
#include "battle/combat/BattleRoleRefresh.h"
#include "battle/combat/DefValue.h"
#include "battle/loop/BattleStateType.h"
#include "battle/loop/BattleType.h"
#include "battle/loop/EnemiesCommand.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/loop/InvisibleAttackData.h"
#include "battle/progress/ChooseSkill.h"
#include "battle/progress/EnemyHaloData.h"
#include "battle/skills/BattleAnimationCreator.h"
#include "battle/skills/OneDamageGroup.h"
#include "battle/skills/SkillReleaseResult.h"
#include "battle/units/BattleGrid.h"
#include "battle/units/BattleHaloTables.h"
#include "battle/units/BattleRoleType.h"
#include "battle/units/GridScanOrder.h"
#include "battle/units/HitSlot.h"
#include "battle/units/OrderedMap.h"
#include "data/Buff.h"
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

class BattleAnimation;
class BattleFsm;
class BattleRole;
struct LineSkillDetail;
struct BattleRoleObj;
class Throw;
struct BattleRoleExperience;
struct Budui;
struct Role;
struct Item;
struct LevelItemData;
struct YuanzhuData;
struct HaloSkillDetail;
struct TriggerPassiveSkill;

// The battle controller on the main scene's child "Battle". Its methods are split across files by
// concern; each block below lists the methods of one file.
class Battle : public engine::Component {
 public:
  // ---- set-up, waves, spawning, loop, recruiting, tear-down (loop/Battle.cpp, loop/BattleWaves.cpp) ----
  // Once, when the main scene starts: paused, hidden, the base unit on "Importent", listeners.
  void Init();
  void Begin(int levelId, LevelItemType levelItemType, BattleType battleType, int guajiCount);
  void Close();
  void Hide();
  // The battle tick.
  void Update() override;

  void Pause() { _isPause = true; }
  void Continue() { _isPause = false; }
  bool IsPause() const { return _isPause; }

  // An own-side unit; the caller adds it to the own-side list.
  engine::Ref<BattleRole> CreateActor(int roleId, int lv, BattleRoleType roleType, engine::Vector3 pos,
                                      const YuanzhuData* yuanzhuData);
  // An enemy, added to the enemy list.
  engine::Ref<BattleRole> CreateEnemy(const EnemyQueueData& enemyQueueData, engine::Vector3 pos);
  engine::Vector3 ActorCreatePosition();

  void CreateBuduiCallBack(std::string_view eventName, const std::any& udata);
  void Zhaomu(const Budui& budui);
  void AutoZhaomu();
  void CreateBudui(const Budui& budui);
  // Troops on the field (own-side units of kind 小兵).
  int BuduiCount() const;
  void RefreshAutoZhaomuNull();
  void ChangeJiasu();
  void SetTrueBattle();
  void BattleRoleIconClick(std::string_view eventName, const std::any& udata);
  void SelectRoleClick(std::string_view eventName, const std::any& udata);
  // A tap on the field at a screen point.
  void PressPosition(engine::Vector2 screenPosition);

  void AddDestroyBattleRoleQueue(engine::Ref<BattleRole> battleRole);
  // Takes a unit out of its side's list, keeping the round-robin search from skipping anyone.
  void RemoveActor(const engine::Ref<BattleRole>& battleRole);
  void RemoveEnemy(const engine::Ref<BattleRole>& battleRole);

  int LevelId() const { return _levelId; }
  LevelItemType GetLevelItemType() const { return _levelItemType; }
  BattleType GetBattleType() const { return _battleType; }
  int GuajiBattleCount() const { return _guajiBattleCount; }
  const std::vector<engine::Ref<BattleRole>>& Actors() const { return _actors; }
  std::vector<engine::Ref<BattleRole>>& Actors() { return _actors; }
  const std::vector<engine::Ref<BattleRole>>& Enemies() const { return _enemies; }
  std::vector<engine::Ref<BattleRole>>& Enemies() { return _enemies; }
  engine::Ref<BattleRole> ImportentBattleRole() const { return _importentBattleRole; }
  const std::vector<int>& HeroIds() const { return _heroIds; }
  engine::Ref<engine::GameObject> AnimationTransform() const { return _animationTransform; }
  int BattleResetTime() const { return _battleResetTime; }
  bool TrueBattle() const { return _trueBattle; }
  int Experience() const { return _experience; }
  bool JiasuLock() const { return _jiasuLock; }
  float GetExperience() const { return _getExperience; }
  float GetJinqian() const { return _getJinqian; }
  const std::vector<std::shared_ptr<Item>>& Items() const { return _items; }
  const std::vector<EnemiesCommand>& EnemiesCommands() const { return _enemiesCommands; }
  const std::vector<EnemyHaloData>& EnemyHaloDatas() const { return _enemyHaloDatas; }
  size_t EnemiesQueueCount() const { return _enemiesQueue.size(); }
  // Seconds of battle time since Begin.
  float RunTime() const { return _runTime; }
  int ActorQueueIndex() const { return _actorQueueIndex; }
  int EnemyQueueIndex() const { return _enemyQueueIndex; }

  // ---- decisions and targeting (loop/BattleTargeting.cpp) ----
  BattleStateType GetNextStateType(BattleFsm& fsm);
  void FindHatedBattleRole(BattleFsm& fsm);
  void FindNormalHatedBattleRole(BattleRole& battleRole);
  void FindMeihuoHatedBattleRole(BattleRole& battleRole);
  // A random own-side unit that is not gone, other than battleRole; null when there is none.
  engine::Ref<BattleRole> FindRandomActor(const BattleRole& battleRole);

  // ---- grid and spatial queries (units/BattleGridQueries.cpp) ----
  // Distances are in the plane of the field (x, y) and compared squared. The asking unit is passed
  // by reference; every unit found is tested with the disappear test first. Queries that fill a
  // list write into the caller's vector, so a caller that keeps one allocates nothing.
  int MapCol() const { return _mapRangeX.second - _mapRangeX.first + 1; }
  int MapRow() const { return _mapRangeY.second - _mapRangeY.first + 1; }
  // The column (row) whose cell contains x (y); a point on a boundary belongs to the higher one.
  // A non-finite coordinate gives an index outside the grid.
  int PosToX(float x) const;
  int PosToY(float y) const;
  // Null when the point is in no cell.
  BattleGrid* PositionInGrid(engine::Vector3 pos);
  BattleGrid* BattleRoleInGrid(const BattleRole& unit);
  BattleGrid* Grid(int x, int y);
  engine::Vector3 GridPosition(const BattleGrid& cell) const;
  engine::Vector3 GridPosition(int x, int y) const;
  bool GridInRange(int x, int y) const;
  // The grid rectangle grown by half a cell plus expend on every side, bounds included.
  bool InGridRange(float x, float y, float expend) const;
  bool OutGird(engine::Vector3 pos);
  // False while the unit is in a cell; otherwise puts it on the nearest cell's centre.
  bool OutGird(BattleRole& unit);
  bool InWaitingArea(const BattleRole& unit) const;

  void LoadGrids();
  // Moves the unit into the cell under it (an enemy offers it as warning cell first); a unit in no
  // cell stays unregistered.
  void SetBattleInGird(BattleRole& unit);
  void RefreshWarningGrid(BattleGrid& cell);
  BattleGrid* WarningGrid() const { return _warningGrid; }
  void ClearWarningGrid() { _warningGrid = nullptr; }
  // Empties every cell.
  void ClearGrids();

  // False when either unit is gone.
  bool InRange(const engine::Ref<BattleRole>& unit, const engine::Ref<BattleRole>& target, float range) const;
  bool InRange(const BattleRole& unit, const BattleRole& target, float range) const;
  bool InRange(engine::Vector3 pos, const BattleRole& target, float range) const;
  // Against the base unit only the attacker's height counts: the base is a line at the bottom.
  bool InAtkRange(const BattleRole& unit, const BattleRole& target) const;
  float GetHatedRange(const BattleRole& unit) const;

  // Cells of the square of ceil(range / cell) cells around the unit's cell; column outer.
  void GetRangeGirds(const BattleRole& unit, float range, std::vector<BattleGrid*>& out);
  // Cells whose span meets [pos - range, pos + range] in x and y; column outer.
  void GetRangeGirds(engine::Vector3 pos, float range, std::vector<BattleGrid*>& out);
  // Cells of the bounding box of the four corners' cells; column outer.
  void RectangleGrids(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4,
                      std::vector<BattleGrid*>& out);
  // Strictly inside the quadrilateral p1..p4 given counter-clockwise.
  static bool PointInBox(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                         engine::Vector3 p4);

  // The first unit in range, scanning cells nearest first (Manhattan distance in cells).
  engine::Ref<BattleRole> FindOne(const BattleRole& unit, float range, TargetCamp targetCamp,
                                  bool ignoreSelf);
  // The most wounded unit in range (the asker included); the first met on equal loss.
  engine::Ref<BattleRole> FindTreatmentOne(const BattleRole& unit, float range, TargetCamp targetCamp);
  // The most wounded living unit of one side's list; null for 全部.
  engine::Ref<BattleRole> FindTreatmentOne(TargetCamp targetCamp);
  void FindAll(const BattleRole& unit, float range, TargetCamp targetCamp,
               const std::vector<engine::Ref<BattleRole>>* ignore, std::vector<engine::Ref<BattleRole>>& out);
  // Around a point; the camp filter is absolute here (敌方 keeps camp-敌方 units).
  void FindAll(engine::Vector3 pos, float range, TargetCamp targetCamp,
               const std::vector<engine::Ref<BattleRole>>* ignore, bool withInvisible,
               std::vector<engine::Ref<BattleRole>>& out);
  // FindAll, then count of them drawn at random without replacement when there are more.
  void FindSeveral(const BattleRole& unit, float range, TargetCamp targetCamp, int count,
                   const std::vector<engine::Ref<BattleRole>>* ignore,
                   std::vector<engine::Ref<BattleRole>>& out);
  // A random element of one side's list, not tested: it may be dead.
  engine::Ref<BattleRole> FindRandom(const BattleRole& unit, TargetCamp targetCamp);
  engine::Ref<BattleRole> NearestBattleRole(const BattleRole& unit, Camp camp);
  // The side list of a camp.
  const std::vector<engine::Ref<BattleRole>>& CampList(Camp camp) const;

  // ---- combat resolution (combat/BattleCombat.cpp) ----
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
  // that is not blocked takes at least 1. Every damaging blow, skill and effect ends here. Only an
  // attacker whose object is gone escapes the reactions aimed at it.
  int DefSkill(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, int damage,
               DamageType damageType, bool isCircle);
  // Rolls the target's defence skills against one hit.
  DefValue DefPassiveDamage(float damage, engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target,
                            bool isCritical);
  // Damage of holder's pull-and-counter strike of damagePre percent.
  int LiuyunDamage(engine::Ref<BattleRole> holder, engine::Ref<BattleRole> attacker, int damagePre);
  // One heal of a healer.
  void Treatment(engine::Ref<BattleRole> healer, engine::Ref<BattleRole> target);

  // ---- attack actions and projectiles (combat/BattleAttack.cpp) ----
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
  // Timer handlers of the dual-blade blow and the multi-shot volley; param is the unit's
  // engine::Ref<BattleFsm>, anything else is ignored, and so is a unit whose object is gone.
  void ShuangdaoJianZhanAtk(const std::any& param);
  void LianzhuCreateThrow(const std::any& param);
  // The splash effect at the unit's weapon point.
  void JiansheAnimationPlay(engine::Ref<BattleRole> battleRole);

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

  // ---- skill triggers and releases ----
  // (skills/BattleSkillRelease.cpp, skills/BattleLineSkills.cpp, skills/BattleEffects.cpp)
  // The one entry point of an active skill: checks the seal, casts by kind, shows the name banner.
  // ableFenxue: the caster's 封穴 blocks the cast; ableFantan: the units hit may reflect it;
  // damagePre: percent of the skill's amount (100, or the reflecting unit's 技能反弹).
  SkillReleaseResult ReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                  bool ableFenxue, bool ableFantan, int damagePre);
  SkillReleaseResult AroundReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                        bool ableFantan, int damagePre);
  SkillReleaseResult TouchReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                       bool ableFantan, int damagePre);
  SkillReleaseResult BoomReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                      bool ableFantan, int damagePre);
  // The grab kind.
  SkillReleaseResult GridReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                      bool ableFantan, int damagePre);
  SkillReleaseResult CallReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv);
  // A random point within range of pos in x and y, kept on the field and out of its lowest 11 rows.
  engine::Vector3 AroundRandomPosition(engine::Vector3 pos, float range);
  // The on-hit skills that passives grant a unit.
  void TouchSkill(engine::Ref<BattleRole> battleRole);

  // Line skills: effects that carry the skill's damage, in one of eight motions.
  SkillReleaseResult LineReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                      bool ableFantan, int damagePre);
  SkillReleaseResult LineSkillAnimation(engine::Ref<BattleRole> battleRole, const LineSkillDetail& detail,
                                        int skillId, int skillLv, bool ableFantan, int damagePre);
  SkillReleaseResult AroundSkillAnimation(engine::Ref<BattleRole> battleRole, const LineSkillDetail& detail,
                                          int skillId, int skillLv, bool ableFantan, int damagePre);
  SkillReleaseResult TargetSkillAnimation(engine::Ref<BattleRole> battleRole, const LineSkillDetail& detail,
                                          int skillId, int skillLv, bool ableFantan, int damagePre);
  SkillReleaseResult TargetPosSkillAnimation(engine::Ref<BattleRole> battleRole,
                                             const LineSkillDetail& detail, int skillId, int skillLv,
                                             bool ableFantan, int damagePre);
  SkillReleaseResult SelfPosSkillAnimation(engine::Ref<BattleRole> battleRole, const LineSkillDetail& detail,
                                           int skillId, int skillLv, bool ableFantan, int damagePre);
  SkillReleaseResult TargetFollowSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                const LineSkillDetail& detail, int skillId, int skillLv,
                                                bool ableFantan, int damagePre);
  SkillReleaseResult SelfFollowSkillAnimation(engine::Ref<BattleRole> battleRole,
                                              const LineSkillDetail& detail, int skillId, int skillLv,
                                              bool ableFantan, int damagePre);
  SkillReleaseResult RandomLineSkillAnimation(engine::Ref<BattleRole> battleRole,
                                              const LineSkillDetail& detail, int skillId, int skillLv,
                                              bool ableFantan, int damagePre);
  // A point on the field's edge.
  engine::Vector3 RanodmEdgePosition();

  // Skill effects: creation under the child "Animation", shared-hit groups, ending and destroying.
  // Finds the effect container and registers the effect factory; called once by Init.
  void InitAnimations();
  // One effect of an animation row, bound to its caster; null when the row has no template.
  engine::Ref<BattleAnimation> CreateBattleAnimation(const std::string& battleAnimationId, int animationId,
                                                     engine::Ref<BattleRole> battleRole, int skillId,
                                                     int skillLv);
  // Ends an effect: inactive, out of its group, queued for destruction. Safe to repeat.
  void RemoveBattleAnimation(engine::Ref<BattleAnimation> battleAnimation);
  // No live effect of the group holds the unit in its damage list (true for a key with no group).
  bool AbleOneDamage(const std::string& battleAnimationId, BattleRole& battleRole);
  // Destroys the oldest ended effect.
  void DestroyAnimation();
  void DestroyAnimationBattleQueue();
  // Tear-down: ends and destroys every effect.
  void DestroyAllAnimations();
  size_t DestroyAnimationQueueCount() const { return _destroyAnimationBattleRoles.size(); }
  // A group shared by the effects of one cast; -1 when none is free to open.
  int OpenOneDamageGroup(const std::string& battleAnimationId);
  OneDamageGroup* Group(int group);
  // Adds an effect of a 仅一次 motion-0, -1 or -7 cast to the cast's group, opening it first.
  void JoinOneDamageGroup(const LineSkillDetail& detail, const std::string& key, int& group,
                          engine::Ref<BattleAnimation> battleAnimation);
  // The unit's name in the effects' hit bookkeeping.
  HitSlot HitSlotOf(BattleRole& battleRole);

  // ---- level-up choice and halos (progress/BattleLevelUp.cpp, progress/BattleHalo.cpp) ----
  // The halo bonuses units of a camp read: 我方 the own side's, any other camp the enemy side's.
  const BattleHaloTables& HaloTables(Camp camp) const { return camp == Camp::我方 ? _actorHalo : _enemyHalo; }
  BattleHaloTables& ActorHalo() { return _actorHalo; }
  BattleHaloTables& EnemyHalo() { return _enemyHalo; }
  // Credits one enemy death: kill counter, battle earnings, level-up offer.
  void KillEnemy(float getExperience, float getJinqian);
  // Picks made in this battle: the sum of the chosen levels.
  int Level() const;
  // Skill id to the level chosen for it in this battle (1-3), in the order first chosen.
  const OrderedMap<int, int>& ChooseSkills() const { return _chooseSkills; }
  OrderedMap<int, int>& ChooseSkills() { return _chooseSkills; }
  // Own-side halo skill id to the highest level applied since the last rebuild.
  const OrderedMap<int, int>& HaloSkillIds() const { return _haloSkillIds; }
  // The skills a draw picks from: each skill of each hero and reinforcement not yet chosen three
  // times, once per unit that holds it.
  std::vector<int> GetChoooseAllSkillIds() const;
  // Up to three offers drawn from the pool without replacement.
  std::vector<::ChooseSkill> GetChooseSkills();
  // Listener of "ChooseSkillItem"; a payload that is not a ChooseSkill is ignored.
  void ChooseSkillCallBack(std::string_view eventName, const std::any& udata);
  void ChooseSkillFunction(const ::ChooseSkill& chooseSkill);
  // Applies a pick and resumes the battle.
  void ChooseSkill(const ::ChooseSkill& chooseSkill);
  // The re-roll the choice window offers after its video.
  void RefreshChooseSkillItems();
  void ClearChooseSkill();
  // Rebuilds both sides' halo tables from the living heroes and reinforcements and the bosses' halos.
  void RefreshHaloSkill();
  void SetHaloSkill(const BattleRole& battleRole, int skillId, int lv);
  void SetActorHaloSkill(const BattleRole& battleRole, int skillId, int lv);
  void SetEnemyHaloSkill(const EnemyHaloData& enemyHaloData);
  // Into the side-wide table.
  static void SetHaloPassive(BattleHaloTables& tables, const std::vector<Passive>& list);
  // Into the sect (门派) or role (单位) table at id; ids of 0 or less add nothing.
  static void SetHaloPassive(BattleHaloTables& tables, HaloTarget target, int id,
                             const std::vector<Passive>& list);
  static void SetHaloPassive(BattleHaloTables& tables, Gender gender, const std::vector<Passive>& list);

  // ---- death, rebirth, recall, summons, control (combat/BattleDeath.cpp) ----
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

  // ---- results, rewards, idle mode (progress/BattleResults.cpp) ----
  // The base fell, or every scheduled enemy spawned and fell: the battle stops.
  void BattleLose();
  void BattleWin();
  // The settings window's exit: ends an idle run; a battle that earned something ends as lost,
  // any other at once.
  void BattleExit();
  // Shares the experience, rolls and pays the rewards of a win, then shows the result (a normal
  // battle) or a summary and the next battle a second later (idle mode).
  void BattleOver(BattleResult battleResult);
  // First-clear unlocks, joiners and the cleared records of a won level.
  void CreateBattleOverPrompt();
  // Timer handler: the idle run's next battle.
  void GuajiBegin(const std::any& param);

 private:
  // ---- state of set-up, waves and loop ----
  void LoadImportent();
  void BuildEnemiesCommands();
  void AddEnemyHalo(const LevelItemData& levelItemData);
  void LoadActors();
  void StartRoutines();
  void StopRoutines();
  bool ActorQueueStep();
  bool EnemyQueueStep();
  bool DestroyBattleRoleStep();
  bool DestroyAnimationStep();
  bool CreateEnemyStep();
  void DestroyBattleRole(const engine::Ref<BattleRole>& battleRole);
  void DestroyAllBattleRoles();
  void DestroyElements();
  void CommandUpdate();
  bool AllEnemiesSpawned() const;
  void TouchUpdate();
  engine::Ref<BattleRole> CreateRole(int roleId, int lv, Camp camp, BattleRoleType roleType,
                                     engine::Vector3 pos, BattleRoleObj obj);
  bool CanPay(const Budui& budui) const;
  static void RemoveFromList(std::vector<engine::Ref<BattleRole>>& list, int& queueIndex,
                             const engine::Ref<BattleRole>& battleRole);

  BattleType _battleType = BattleType::正常;
  int _guajiBattleCount = 0;
  bool _isPause = true;
  bool _autoZhaomuHasJinqian = true;
  bool _autoZhaomuNull = true;
  std::vector<engine::Ref<BattleRole>> _actors;
  std::vector<engine::Ref<BattleRole>> _enemies;
  engine::Ref<BattleRole> _importentBattleRole;
  int _actorQueueIndex = 0;
  int _enemyQueueIndex = 0;
  std::deque<engine::Ref<BattleRole>> _destroyBattleRoleQueue;
  std::deque<EnemyQueueData> _enemiesQueue;
  engine::Ref<engine::GameObject> _actorTransform;
  engine::Ref<engine::GameObject> _enemyTransform;
  engine::Ref<engine::GameObject> _animationTransform;
  std::vector<int> _heroIds;
  std::vector<EnemyHaloData> _enemyHaloDatas;
  int _battleResetTime = 0;
  int _experience = 0;
  std::vector<EnemiesCommand> _enemiesCommands;
  float _runTime = 0;
  bool _jiasuLock = false;
  bool _trueBattle = false;
  int _levelId = 0;
  LevelItemType _levelItemType = LevelItemType::关卡;
  float _getExperience = 0;
  float _getJinqian = 0;
  std::vector<std::shared_ptr<Item>> _items;
  std::vector<engine::RoutineId> _routines;
  // Reused by the tap picker and the target searches.
  std::vector<engine::Ref<BattleRole>> _pressed;
  std::vector<engine::Ref<BattleRole>> _found;
  // Reused by automatic recruiting.
  std::vector<const Budui*> _affordable;

  // ---- state of the grid ----
  bool PassesCamp(const BattleRole& unit, const BattleRole& target, TargetCamp targetCamp) const;
  // Column and row spans of the square of ceil(range / cell) cells around a cell, clamped to the grid.
  void SquareSpan(const BattleGrid& centre, float range, int& x0, int& x1, int& y0, int& y1) const;
  // Calls visit(entry) for the units of that square, cells nearest first, until it returns false.
  template <class Visit>
  void ScanNearestFirst(const BattleRole& unit, float range, Visit&& visit);
  int ClampColumn(float x) const;
  int ClampRow(float y) const;

  std::pair<int, int> _mapRangeX{-12, 12};
  std::pair<int, int> _mapRangeY{-25, 25};
  float _girdSize = 0.2f;
  float _halfGridSize = 0.1f;
  // Cells by [column, row], column-major.
  std::vector<BattleGrid> _grids;
  BattleGrid* _warningGrid = nullptr;
  GridScanOrder _scanOrder;
  std::vector<engine::Ref<BattleRole>> _findScratch;

  // ---- state of combat, attacks and projectiles ----
  // What the armed empowered attacks add to one attack.
  struct PowerOutcome {
    float bonus = 0;
    int blink = 0;
    bool forced = false;
    std::vector<Buff> buffs;
  };
  static bool Gone(const engine::Ref<BattleRole>& unit);
  PowerOutcome UsePowerSkills(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target,
                              int damagePre);
  void PowerAreaDamage(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, float bonus,
                       int damagePre, int range);
  // The two miss rolls, with the dodge counter; true when the attack missed.
  bool Misses(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target);
  void FireCountSkill(engine::Ref<BattleRole> unit, int skillId, int skillLv);
  void SplashAt(engine::Ref<BattleRole> attacker, int damage);
  void SplitArrows(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target, int damagePre,
                   int arrows);
  void ScheduleFollowUp(BattleFsm& fsm, float delay, bool shuangdao);
  // The effects combat shows: an empowered attack's, registered on the attacker under its skill;
  // the splash at the weapon point; the heal following its patient. All play once.
  void PlayPowerSkillEffect(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target,
                            const TriggerPassiveSkill& entry, int animationId);
  void JiansheEffect(engine::Ref<BattleRole> battleRole);
  void TreatmentEffect(engine::Ref<BattleRole> healer, engine::Ref<BattleRole> target);

  // Reused by the area queries of attacks, so an attack allocates nothing.
  std::vector<engine::Ref<BattleRole>> _splashScratch;
  std::vector<engine::Ref<BattleRole>> _splitScratch;
  std::vector<engine::Ref<BattleRole>> _areaScratch;
  std::vector<engine::Ref<BattleRole>> _ignoreOne;
  std::vector<engine::Ref<BattleRole>> _ignoreTwo;

  std::deque<engine::Ref<Throw>> _throws;
  std::vector<engine::Ref<Throw>> _flyingThrows;
  engine::Ref<engine::GameObject> _throwTransform;

  // ---- state of skills ----
  // A scratch unit list for one cast, reused between casts; a reflected cast runs inside another,
  // so each takes its own.
  class ScratchList {
   public:
    explicit ScratchList(Battle& battle);
    ~ScratchList();
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<engine::Ref<BattleRole>>& operator*() { return *_list; }
    std::vector<engine::Ref<BattleRole>>* operator->() { return _list; }

   private:
    Battle& _battle;
    std::vector<engine::Ref<BattleRole>>* _list;
  };
  // The shared skill hit of a unit (damage, skill critical, reduction, defence, lifesteal); the
  // HP dealt.
  int SkillHit(const engine::Ref<BattleRole>& caster, const engine::Ref<BattleRole>& target, float amount,
               DamageType calculation, DamageType damageType);
  // A skill hit whose damage is already worked out.
  int SkillHitDamage(const engine::Ref<BattleRole>& caster, const engine::Ref<BattleRole>& target, int damage,
                     DamageType damageType, bool critical);
  // The unit hit casts the skill back at its 技能反弹 percentage.
  void ReflectSkill(const engine::Ref<BattleRole>& target, int skillId, int skillLv, bool ableFantan);
  void HealTarget(const engine::Ref<BattleRole>& target, int heal, const engine::Ref<BattleRole>& source);
  void AddSkillBuff(const engine::Ref<BattleRole>& target, BuffType buffType, int buffValue, float buffTime,
                    int skillId);
  // One visual effect of a non-line skill.
  engine::Ref<BattleAnimation> PlayEffect(int animationId, engine::Ref<BattleRole> caster, int skillId,
                                          int skillLv, AnimationMoveType moveType,
                                          engine::Ref<BattleRole> target, engine::Vector3 from);
  // One effect of a line-skill cast, loaded to loop with the cast's life time and damage.
  engine::Ref<BattleAnimation> LineEffect(const LineSkillDetail& detail, const std::string& key,
                                          engine::Ref<BattleRole> caster, int skillId, int skillLv,
                                          AnimationMoveType moveType, engine::Ref<BattleRole> target,
                                          engine::Vector3 from, engine::Vector3 direction, float angle,
                                          DamageType damageType, bool ableFantan, int damagePre,
                                          SkillReleaseResult& result);
  // Up to count units of the side the skill picks from within range, the caster's hated unit left
  // out.
  void FindOthersInRange(const BattleRole& caster, const LineSkillDetail& detail,
                         const engine::Ref<BattleRole>& hated, float range, int count,
                         std::vector<engine::Ref<BattleRole>>& out);
  // The caster's hated unit, when it is there, on the side the skill picks from, and within range.
  bool HatedInRange(const BattleRole& caster, const LineSkillDetail& detail, float range) const;
  // The motions on the caster: count effects on the spot, fixed or following it.
  SkillReleaseResult CasterSkillAnimation(engine::Ref<BattleRole> battleRole, const LineSkillDetail& detail,
                                          int skillId, int skillLv, bool ableFantan, int damagePre,
                                          AnimationMoveType moveType);

  std::vector<std::unique_ptr<std::vector<engine::Ref<BattleRole>>>> _skillScratch;
  size_t _skillScratchDepth = 0;
  // Ended skill effects waiting to be destroyed, one a frame.
  std::deque<engine::Ref<BattleAnimation>> _destroyAnimationBattleRoles;
  // Shared-hit groups of line-skill casts, reused; a closed group has an empty key.
  std::vector<OneDamageGroup> _oneDamageBattleAnimations;
  // Owner of each hit slot; a slot whose owner is gone is free again.
  std::vector<engine::Ref<BattleRole>> _hitSlotOwners;
  std::vector<int> _freeHitSlots;
  uint32_t _hitSerial = 0;
  size_t _hitSlotsReclaimAt = 64;
  BattleAnimationCreator _battleAnimationCreator;

  // ---- state of level-up and halos ----
  int ChosenLevel(int skillId) const;
  bool AutoChoose() const;
  // The halo's passives into the tables its camp and target name; own is the side of the tables
  // the skill calls 我方.
  static void AddHaloPassives(const HaloSkillDetail& detail, const std::vector<Passive>& passives,
                              BattleHaloTables& own, BattleHaloTables& other);

  BattleHaloTables _actorHalo;
  BattleHaloTables _enemyHalo;
  OrderedMap<int, int> _chooseSkills;
  OrderedMap<int, int> _haloSkillIds;

  // ---- state of death, rebirth and summons ----
  void NormalRemoveBattleRole(engine::Ref<BattleRole> unit);
  void Manipulate(engine::Ref<BattleRole> unit);
  void ManipulateRemoveBattleRole(engine::Ref<BattleRole> unit);
  void FireDeadSkills(engine::Ref<BattleRole> unit);
  // A summon that leaves the field leaves its caster's list; an enemy-side one keeps its place in
  // the caster's count.
  void LeaveCaster(const engine::Ref<BattleRole>& unit);

  std::vector<BattleRoleRefresh> _battleRoleRefreshes;

  // ---- state of results ----
  // Formation heroes below the highest level, in formation order.
  static std::vector<std::shared_ptr<Role>> ExperienceSharers();
  // The result lines of the sharers, each of whom then gains the share.
  std::vector<BattleRoleExperience> ShareExperience();
  // Money, rewards and automatic sale of a win into the bag; returns the money paid.
  int64_t PayWin();
  // Rolls the level's reward groups into _items; returns what the automatic sale brings.
  int64_t RollRewards();
  // Pays one item into the bag; false when the bag took none of it (a full stack). A stack's
  // count becomes what it took.
  static bool PayIntoBag(const std::shared_ptr<Item>& item);
  void ShowGuajiSummary(int64_t jinqian);
  void ScheduleGuajiBegin();
  void SaveGuajiRun();
  void UnlockFirstClear(const std::vector<int32_t>& buildIds, const std::vector<int32_t>& duihuanIds,
                        bool join, const std::vector<YuanzhuData>& yuanzhuDatas);
  void RecordCleared();
};

// Makes Battle available to scenes by its type name.
void RegisterBattleComponents();
