#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "battle/loop/BattleStateType.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRoleType.h"
#include "battle/units/GrabData.h"
#include "battle/units/HitSlot.h"
#include "battle/units/OrderedMap.h"
#include "battle/units/PassiveTable.h"
#include "battle/units/TriggerAtkCountSkill.h"
#include "battle/units/TriggerPassiveSkill.h"
#include "battle/units/TriggerSameAtkCountSkill.h"
#include "battle/units/TriggerTimeSkill.h"
#include "battle/units/TriggerTouchSkill.h"
#include "data/Buff.h"
#include "data/GameEnums.h"
#include "data/Passive.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/UnityUtils.h"

class Battle;
class BattleAnimation;
class BattleFsm;
struct CallData;
struct EnemyQueueData;
struct YuanzhuData;

// What a unit is created from: the wave entry of an enemy, the record of a reinforcement, or
// nothing.
struct BattleRoleObj {
  BattleRoleObj() = default;
  BattleRoleObj(std::nullptr_t) {}
  BattleRoleObj(const EnemyQueueData* enemy) : enemyQueueData(enemy) {}
  BattleRoleObj(const YuanzhuData* yuanzhu) : yuanzhuData(yuanzhu) {}

  const EnemyQueueData* enemyQueueData = nullptr;
  const YuanzhuData* yuanzhuData = nullptr;
};

// One unit on the battle field: a hero, reinforcement, troop, summon or clone, wave enemy, or the
// base unit (role id 0). Every derived stat is recomputed on each read from the base fields, the
// unit's own passives, its side's halo tables and its buffs; passive and buff sums are flat arrays,
// so a read costs a few loads. Units hold each other by weak handle only.
class BattleRole : public engine::Component {
 public:
  // The battle's rules and stages reach into units as the rules describe.
  friend class Battle;

  // ---- initialisation (units/BattleRole.cpp) ----
  void Init(int roleId, int lv, ::Camp camp, BattleRoleType roleType, BattleRoleObj obj);
  void ImportantInit();
  void ResetImportant();
  void LoadEnemy(const EnemyQueueData& enemyQueueData);
  void LoadYuanzhu(const YuanzhuData& yuanzhuData);
  void SetWaitPosY();
  // A destroyed unit leaves its cell.
  void OnDestroy() override;
  // Left sets the horizontal scale to 1, Right to -1; any other value only changes the field.
  void SetDirection(BattleDirection direction);
  void AddPassive(const Passive* passive);
  void AddPassive(const Passive& passive) { AddPassive(&passive); }
  // The unit's total of one passive kind, halos of its side included.
  int PassiveValue(PassiveType type) const;
  // The battle this unit belongs to (the Battle component above it); null when there is none.
  engine::Ref<Battle> battle() const { return _battle; }

  // ---- plain getters ----
  int RoleId() const { return _roleId; }
  int Lv() const { return _lv; }
  BattleRoleType RoleType() const { return _roleType; }
  int Hp() const { return _hp; }
  int BaseHp() const { return _baseHp; }
  int BaseHpMax() const { return _maxHp; }
  int BaseAtk() const { return _atk; }
  int BaseDef() const { return _def; }
  int BaseSpeed() const { return _speed; }
  int BaseAtkSpeed() const { return _atkSpeed; }
  int BaseHit() const { return _hit; }
  int BaseDodge() const { return _dodge; }
  int BaseCircle() const { return _circle; }
  int BaseCircleDef() const { return _circleDef; }
  BattleDirection Direction() const { return _battleDirection; }
  ::Camp Camp() const { return _camp; }
  ::Gender Gender() const { return _gender; }
  ::AtkType AtkType() const { return _atkType; }
  int MenpaiId() const { return _menpaiId; }
  float WaitPosY() const { return _waitPosY; }
  engine::Ref<BattleRole> PreAtkBattleRole() const { return _preAtkBattleRole; }
  engine::Ref<BattleRole> HatedBattleRole() const { return _hatedBattleRole; }
  int DamageFrame() const { return _damageFrame; }
  int AtkCount() const { return _atkCount; }
  int SameAtkCount() const { return _sameAtkCount; }
  int KillCount() const { return _killCount; }
  int BiCircleCount() const { return _biCircleCount; }
  int BiCircleRate() const { return _biCircleRate; }
  int Inherit() const { return _inherit; }
  bool IgnoreAttrAddition() const { return _ignoreAttrAddition; }
  float CurrentAtkInterval() const { return _currentAtkInterval; }
  const OrderedMap<int, std::vector<engine::Ref<BattleAnimation>>>& BattleRoleAnimations() const {
    return _battleRoleAnimations;
  }
  const std::vector<int>& TouchSkillIds() const { return _touchSkillIds; }
  // Skill id to level, in the order the skills were learnt.
  const OrderedMap<int, int>& Skills() const { return _skills; }
  const std::vector<Buff>& Buffs() const { return _buffs; }
  const OrderedMap<int, std::vector<engine::Ref<BattleRole>>>& CallBattleRoles() const {
    return _callBattleRoles;
  }
  engine::Ref<BattleRole> ManipulateBattleRole() const { return _manipulateBattleRole; }
  const std::vector<engine::Ref<BattleRole>>& ManipulateList() const { return _manipulateList; }
  engine::Ref<BattleRole> FromBattleRole() const { return _fromBattleRole; }
  int FromSkillId() const { return _fromSkillId; }
  // World position of the unit, of its "Point/Header" and of its "Point/Bow" anchor (the unit's
  // own position when an anchor is missing).
  engine::Vector3 Pos() const;
  engine::Vector3 HpPos() const;
  engine::Vector3 BowPos() const;

  // ---- flags ----
  bool IsDead() const { return _hp <= 0; }
  int LossHp() const;
  bool IsImportent() const { return _roleId == 0; }
  bool IsHero() const { return _roleType == BattleRoleType::英雄 || _roleType == BattleRoleType::援兵; }
  bool IsMeihuo() const { return BuffValue(BuffType::魅惑) > 0; }
  bool IsInvisible() const { return !InvisibleSkills.empty(); }
  bool IsGrab() const { return _grabData.has_value(); }
  bool IsYunxuan() const { return BuffValue(BuffType::晕眩) > 0 || IsGrab(); }
  // The attack clip is playing and has not finished.
  bool IsAtking() const;
  bool IsManipulate() const { return static_cast<bool>(_manipulateBattleRole); }
  bool IsKuilei() const { return _gender == Gender::傀儡 || BuffValue(BuffType::操纵) > 0; }
  bool IsFenshen() const { return _inherit > 0; }
  // No living unit other than this one on its side.
  bool IsAlone() const;
  ::Camp OppoCamp() const { return _camp == Camp::我方 ? Camp::敌方 : Camp::我方; }
  ::Gender OppoGender() const { return _gender == Gender::男 ? Gender::女 : Gender::男; }
  int ThrowId() const;
  // The current state of the unit's action machine; Idle before it has one.
  BattleStateType CurrentStateType() const;

  // ---- derived stats ----
  int MaxHp() const;
  int Atk() const;
  int Def() const;
  // Seconds.
  float AtkInterval() const;
  // Multiplier of the attack clip's speed.
  float AtkSpeed() const;
  // World units per second.
  float Speed() const;
  // World units.
  float AtkRange() const;
  int Hit() const;
  int Dodge() const;
  int Circle() const;
  int TrueDodge() const;
  int TrueCircle() const;
  int CircleDef() const;
  float CirclePower() const;
  float CirclePowerDef() const;
  int Liliang() const;
  int Tipo() const;
  int Shenfa() const;

  // ---- buffs: storage and per-kind sums (units/BattleRole.cpp) ----
  // Sum of the values of the unit's buffs of that kind.
  int BuffValue(BuffType type) const;
  bool HasBuff(BuffType type) const { return BuffValue(type) > 0; }
  // Whether any buff of the kind is held, whatever its value.
  bool HoldsBuffKind(BuffType type) const;
  // Every kind held with its summed value, in kind order.
  std::vector<std::pair<BuffType, int>> BuffTypes() const;
  void AppendBuff(const Buff& buff);
  void ReplaceBuffAt(size_t index, int buffValue, float remainingTime);
  void RemoveBuffAt(size_t index);
  void ClearBuffs();
  // The status icon the unit shows for a kind (null when none).
  BattleWidget& DebuffIcon(BuffType type);

  // ---- the unit tick, HP, buffs, status display (loop/BattleRoleTick.cpp) ----
  void Update() override;
  void AddHp(int hp, engine::Ref<BattleRole> fromBattleRole);
  void AddBuff(const Buff& buff);
  bool AtkIntervalReady() const { return _currentAtkInterval >= AtkInterval(); }
  void ResetAtkInterval();
  void AddAtkCount() { ++_atkCount; }
  void AddSameAtkCount() { ++_sameAtkCount; }
  void ResetSameAtkCount() { _sameAtkCount = 0; }
  void AddKillCount() {
    ++_killCount;
    _killed = true;
  }
  void AdditionSpeed(int value) { _additionSpeed += value; }
  void AddBicircle(int value);
  void ClearBiCircleRate() { _biCircleRate = 0; }
  void OwnSideDead();
  void Dead() { _hp = 0; }
  void RefreshHpItem();
  void RemoveHpItem();
  void RemoveDebuffItems();
  void RecoverHp();
  void RefreshDebuff();
  void SetHatedBattleRole(engine::Ref<BattleRole> battleRole);
  void SetPreAtkBattleRole(engine::Ref<BattleRole> battleRole) { _preAtkBattleRole = battleRole; }
  void DetectionHateBattleRole();

  // ---- skill triggers, timed skills, grab and blink (skills/BattleSkills.cpp) ----
  // The unit's starting skills; obj is its creation record.
  void SetDefaultSkill(BattleRoleObj obj);
  // Empties the known skills, every trigger and armed list and the passive totals.
  void ClearSkills();
  // Files one skill by its trigger and kind; the higher level of a known skill is kept.
  void AddSkill(int skillId, int skillLv, bool isTalent);
  // Rebuilds the passive totals from the passive skills, the chosen skill levels and worn gear.
  void RefreshSkills();
  void SkillTimeReason();
  void AddPowerSkillId(int skillId, int lv);
  void AddInvisibleSkill(int skillId, int lv);
  void AddBlinkSkill(int skillId, int lv);
  void AddGrabSkill(int skillId, int lv);
  void ClearInvisibleSkills();
  bool IsJuhe() const;
  void GrabUpdate();
  void RefreshDisplacement();
  void SetGrab(engine::Ref<BattleRole> battleRole, engine::Vector3 pos);
  void Blink(engine::Vector3 pos);
  void AddBattleRoleAnimation(int skillId, engine::Ref<BattleAnimation> battleAnimation);
  void ClearBattleRoleAnimation(int skillId);
  void ClearAllBattleRoleAnimations();

  // ---- death, rebirth, recall, summons, control (combat/BattleRoleDeath.cpp) ----
  void InheritCall(const CallData& callData);
  void AddCallBattleRoles(int skillId, engine::Ref<BattleRole> battleRole);
  // Takes the summon off the skill's list, with any destroyed ones; how many entries went.
  int RemoveCallBattleRoles(int skillId, engine::Ref<BattleRole> battleRole);
  // An enemy-side summon that leaves the field: its entry goes, so the list never holds a destroyed
  // unit, but it keeps its place in the skill's count.
  void RetireCallBattleRole(int skillId, engine::Ref<BattleRole> battleRole);
  // The summons of a skill that count against its cap: those listed, and the enemy side's that left.
  int CallCount(int skillId) const;
  void Reborn(engine::Vector3 pos);
  void Zhaohui();
  void AddManipulateBattleRole(engine::Ref<BattleRole> battleRole);
  void RemoveManipulateBattleRole(engine::Ref<BattleRole> battleRole);
  void Manipuldate(::Camp camp);
  void RecoverManipulate();

  // ---- fields ----
  engine::Ref<BattleFsm> battleFsm;
  // The cell the unit is registered in; null while it is in none.
  class BattleGrid* BattleGrid = nullptr;
  // The position the unit last registered at and the cell under it, so that a unit standing still
  // finds its cell again without the arithmetic.
  engine::Vector2 gridPos;
  const class BattleGrid* gridPosCell = nullptr;

  std::vector<TriggerTimeSkill> TimeSkills;
  std::vector<TriggerAtkCountSkill> AtkCountSkills;
  std::vector<TriggerSameAtkCountSkill> SameAtkCountSkills;
  std::vector<TriggerTouchSkill> TouchSkills;
  std::vector<TriggerPassiveSkill> PassiveSkills;
  std::vector<TriggerPassiveSkill> DefSkills;
  std::vector<TriggerPassiveSkill> DeadSkills;
  std::vector<TriggerPassiveSkill> PowerSkills;
  // The unit's own passives, summed per kind.
  PassiveTable Passives;
  std::vector<TriggerPassiveSkill> InvisibleSkills;
  std::vector<TriggerPassiveSkill> BlinkSkills;
  std::vector<TriggerPassiveSkill> GrabSkills;
  // Names the unit in the hit bookkeeping of skill effects (given by the battle on first hit).
  HitSlot hitSlot;

  // Kill rewards of a wave enemy.
  float exp = 0;
  float jinqian = 0;

 private:
  // The passive's share of a ratio of HP: 0 while MaxHp is 0 or less.
  float LossRatio(int maxHp) const;
  float HpRatio(int maxHp) const;
  bool InAtkState() const { return CurrentStateType() == BattleStateType::Atk; }
  using PassiveTotals = std::array<int32_t, kPassiveTypeCount>;
  // The passive totals, rebuilt first when stale (all 0 before Init), for getters that read several.
  const PassiveTotals& Totals() const;
  static int TotalOf(const PassiveTotals& totals, PassiveType type);
  void RebuildPassiveTotals(bool withPuppet) const;
  int64_t InvisibleSpeed() const;
  void FindAnchors();
  // What both kinds of initialisation start from: attack counts, run time, facing, skills, buffs,
  // effects and summons.
  void ClearForInit();
  // The counters a unit starts each life with (Init and rebirth).
  void ResetLifeCounters();
  void LoadAttributes();
  void AddTroopUpgrades();
  static int BuffSlot(BuffType type);
  // The unit tick's own steps (loop/BattleRoleTick.cpp).
  void AgeBuffs(float dt);
  void SwitchToAttacker(const engine::Ref<BattleRole>& attacker);
  void PayKill(BattleRole& killer);
  // Whether target lies on the side this unit acts on (its patients or its enemies).
  bool ActsOn(const BattleRole& target) const;
  // Skill filing and refresh (skills/BattleSkills.cpp).
  void AddHeroSkills();
  void FileSkill(int skillId, int skillLv, SkillTriggerType triggerType, int param);
  void FilePassiveTrigger(int skillId, int skillLv);
  void AddCooldown(int skillId, int skillLv, SkillType skillType, float cooldown);
  void AddEquipPassives();
  void FireTimeSkill(TriggerTimeSkill& entry);
  bool AdvancesStealthTimer() const;

  static constexpr int kBuffSlotCount = 23;
  // The slot of 操纵 (108): 14 + 108 - 100.
  static constexpr size_t kPuppetBuffSlot = 22;

  int _roleId = 0;
  ::Camp _camp = Camp::我方;
  ::Gender _gender = Gender::男;
  int _lv = 0;
  BattleRoleType _roleType = BattleRoleType::英雄;
  BattleDirection _battleDirection = BattleDirection::Left;
  BattleWidget _hpItem;
  // What the HP bar was last refreshed with. A bar hangs on its unit, so it needs refreshing only
  // when the unit moved or turned, or its HP, its side or its poisoning changed; the screen places
  // every bar again itself when the field moves on screen.
  struct HpBarShown {
    bool valid = false;
    engine::Vector3 position;
    float facing = 0;
    int hp = 0;
    int maxHp = 0;
    bool poisoned = false;
    ::Camp camp{};
    BattleRoleType roleType{};
    bool operator==(const HpBarShown&) const = default;
  };
  HpBarShown _hpBarShown;
  engine::Ref<engine::GameObject> _hpTransform;
  engine::Ref<engine::GameObject> _bowTransform;
  float _waitPosY = 0;
  int _hp = 0;
  int _baseHp = 0;
  int _maxHp = 0;
  int _atk = 0;
  int _def = 0;
  int _speed = 0;
  int _atkSpeed = 0;
  int _atkInterval = 0;
  int _atkRange = 0;
  int _throwId = 0;
  ::AtkType _atkType = AtkType::拳掌;
  int _liliang = 0;
  int _tipo = 0;
  int _shenfa = 0;
  int _hit = 0;
  int _dodge = 0;
  int _circle = 0;
  int _circleDef = 0;
  int _circlePower = 0;
  int _circlePowerDef = 0;
  bool _ignoreAttrAddition = false;
  engine::Ref<BattleRole> _preAtkBattleRole;
  engine::Ref<BattleRole> _hatedBattleRole;
  int _damageFrame = 1;
  float _currentAtkInterval = 0;
  int _atkCount = 0;
  int _sameAtkCount = 0;
  int _killCount = 0;
  bool _killed = false;
  bool _isBinsi = false;
  float _binsiTime = 0;
  int _duDamage = 0;
  int _biCircleCount = 0;
  int _biCircleRate = 0;
  bool _isAlone = false;
  int _additionSpeed = 0;
  std::optional<GrabData> _grabData;
  OrderedMap<int, std::vector<engine::Ref<BattleAnimation>>> _battleRoleAnimations;
  OrderedMap<int, int> _skills;
  std::vector<int> _touchSkillIds;
  std::vector<Buff> _buffs;
  // Status icons by buff slot.
  std::array<BattleWidget, kBuffSlotCount> _debuffs;
  // One bit per status icon kind the unit may hold an icon for, so that a unit with no buffs and no
  // icons skips the icon pass.
  uint32_t _debuffIconKinds = 0;
  OrderedMap<int, std::vector<engine::Ref<BattleRole>>> _callBattleRoles;
  // Per summoning skill, the enemy-side summons that left the field and still count.
  OrderedMap<int, int> _retiredCalls;
  int _inherit = 0;
  engine::Ref<BattleRole> _fromBattleRole;
  int _fromSkillId = 0;
  float _durationTime = 0;
  engine::Ref<BattleRole> _manipulateBattleRole;
  std::vector<engine::Ref<BattleRole>> _manipulateList;
  float _runTime = 0;

  // Set by Init or ImportantInit; before that every passive reads 0.
  bool _initialised = false;
  // The sect of the role row, looked up once.
  int _menpaiId = 0;
  engine::Ref<Battle> _battle;
  // Own passives and the side's halos summed per kind, rebuilt on the first read after either
  // changes (or the camp, or the puppet state), so a passive read is one load.
  mutable PassiveTotals _passiveTotals{};
  mutable bool _totalsValid = false;
  mutable uint32_t _totalsOwnVersion = 0;
  mutable uint32_t _totalsHaloVersion = 0;
  mutable ::Camp _totalsCamp = Camp::我方;
  mutable bool _totalsPuppet = false;
  // Counts rebuilds of the totals, so values derived from them can be kept until the next one.
  mutable uint32_t _totalsSerial = 0;
  // MaxHp is read by the HP bar every frame; kept with everything it was derived from.
  struct MaxHpMemo {
    uint32_t totalsSerial = 0;
    int maxHp = 0;
    int tipo = 0;
    int inherit = 0;
    bool ignoreAttrAddition = false;
    bool initialised = false;
    bool valid = false;
    int value = 0;
  };
  mutable MaxHpMemo _maxHpMemo;
  int ComputeMaxHp() const;
  // Buff sums and counts per buff slot, kept in step with _buffs.
  std::array<int64_t, kBuffSlotCount> _buffSums{};
  std::array<int32_t, kBuffSlotCount> _buffCounts{};
};

// The disappear test and the squared distance of two battle units.
template <>
bool UnityUtils::IsDisappear<BattleRole>(const engine::Ref<BattleRole>& unit, bool withInvisible);
template <>
float UnityUtils::Distance<BattleRole>(const BattleRole& a, const BattleRole& b);
