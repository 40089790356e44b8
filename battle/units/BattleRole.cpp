/*
 * Turns a unit's base fields, passives, side halos and buffs into the stats the battle reads. Init
 * loads the role row and growth, files the starting skills and then fills HP; a role id of 0 or
 * less goes to ImportantInit instead, and ResetImportant supplies that unit's stats. Getters read
 * passives through Totals, which sums own passives and halo tables again once a version, the camp
 * or the puppet state has changed. Buff edits go through AppendBuff, ReplaceBuffAt, RemoveBuffAt
 * and ClearBuffs, so the per-slot sums stay equal to the list.
 */
#include "battle/units/BattleRole.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/EnemyQueueData.h"
#include "data/BattleManager.h"
#include "data/FloatToInt.h"
#include "data/ImportantManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/YuanzhuData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/Param.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"

namespace {

// Brings a 64-bit sum back to int by pinning it at the limits, so INT_MAX + 1 stays INT_MAX
// instead of wrapping to a negative stat.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

float F(int64_t value) {
  return static_cast<float>(value);
}

// The family passives 55 + 3 × family (attack speed) and 56 + 3 × family (interval), for 0-6.
bool HasFamilyPassives(AtkType atkType) {
  // Outside 0-6 the formulas below would land on passives of another meaning: family 7 would give
  // 55 + 21 = 76. Callers test this before using either one.
  const auto family = static_cast<int>(atkType);
  return family >= 0 && family <= 6;
}
PassiveType FamilySpeedPassive(AtkType atkType) {
  return static_cast<PassiveType>(55 + 3 * static_cast<int>(atkType));
}
PassiveType FamilyIntervalPassive(AtkType atkType) {
  return static_cast<PassiveType>(56 + 3 * static_cast<int>(atkType));
}

float UpgradeValue(ImportantLevelType type) {
  return ImportantManager::Instance().AccumulateValue(type, GameManager::Instance().ImportantLevel(type));
}

// The upgrade value counts per unit level and is rounded once, after the multiplication: 1.5 at
// level 10 gives 15.
int TroopUpgrade(ImportantLevelType type, int lv) {
  return CeilToInt(UpgradeValue(type) * static_cast<float>(lv));
}

// Looks on the object itself first, then on each parent, so the nearest Battle wins. Returns null
// when the chain ends without one, which is why users of _battle test it.
engine::Ref<Battle> FindBattle(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parentObject()) {
    if (engine::Ref<Battle> battle = o->GetComponent<Battle>()) return battle;
  }
  return nullptr;
}

}  // namespace

// ---- initialisation ----

void BattleRole::Init(int roleId, int lv, ::Camp camp, BattleRoleType roleType, BattleRoleObj obj) {
  // The base unit ignores the level, camp, type and record passed in.
  if (roleId <= 0) {
    ImportantInit();
    return;
  }
  _battle = FindBattle(owner());
  _roleId = roleId;
  _camp = camp;
  _gender = RoleManager::Instance().Gender(roleId);
  _menpaiId = RoleManager::Instance().MenpaiId(roleId);
  _lv = lv;
  _roleType = roleType;
  ClearForInit();
  _touchSkillIds.clear();
  _manipulateList.clear();
  _fromBattleRole = nullptr;
  _manipulateBattleRole = nullptr;
  _initialised = true;
  // Role id, sect and gender choose the halo tables but are not among the things Totals compares,
  // so a unit initialised again must drop its cached totals here.
  _totalsValid = false;
  FindAnchors();

  if (const RoleData* row = RoleManager::Instance().RoleData(roleId)) {
    _baseHp = _maxHp = row->hp;
    _atk = row->atk;
    _def = row->def;
    _speed = row->speed;
    _atkRange = row->atkRange;
    _throwId = row->throwId;
    _damageFrame = row->damageFrame;
    _atkType = row->atkType;
  } else {
    // A missing row is only logged: the stat fields keep what they held before, and the rest of
    // Init still runs.
    engine::LogWarning("battle: unit of unknown role " + std::to_string(roleId));
  }
  // Depends on the attack type just read from the row, so it cannot move above that block.
  _atkInterval = RoleManager::AtkInterval(_atkType);
  _atkSpeed = 100;
  LoadAttributes();
  if (_camp == Camp::我方) AddTroopUpgrades();

  SetDefaultSkill(obj);
  SetWaitPosY();
  // MaxHp counts constitution, troop upgrades and passives, so HP is filled after the steps that
  // set them.
  _hp = MaxHp();
  _hpItem = BattleView::Current().GetHpItem();
  _hpBarShown = {};
  ResetLifeCounters();
}

void BattleRole::ClearForInit() {
  _atkCount = 0;
  _sameAtkCount = 0;
  _runTime = 0;
  SetDirection(BattleDirection::Left);
  ClearSkills();
  ClearBuffs();
  _battleRoleAnimations.Clear();
  _callBattleRoles.Clear();
  _retiredCalls.Clear();
}

void BattleRole::ResetLifeCounters() {
  _additionSpeed = 0;
  _biCircleCount = 0;
  _biCircleRate = 0;
  _killCount = 0;
  _killed = false;
  _isBinsi = false;
  // Starting with a full interval makes AtkIntervalReady true at once, so the unit need not wait
  // before its first attack. It reads passives, so they must be loaded by now.
  _currentAtkInterval = AtkInterval();
}

void BattleRole::LoadAttributes() {
  // Growth by role and level is the starting point. Units off our side keep it, and so do our 小兵
  // and 援兵; our 英雄 and 召唤物 take the saved hero's attributes when there is one.
  RoleGrowth growth = HeroManager::EnemyAttr(_roleId, _lv);
  if (_camp == Camp::我方) {
    const std::shared_ptr<Role> hero = GameManager::Instance().GetRole(_roleId);
    switch (_roleType) {
      case BattleRoleType::英雄:
      case BattleRoleType::召唤物:
        // A hero of the formation is always owned; without a saved hero the growth stands in.
        if (hero) growth = HeroManager::HeroAttr(*hero);
        break;
      case BattleRoleType::小兵:
      case BattleRoleType::援兵:
        break;
      default:
        growth = {};
    }
  }
  _liliang = growth.strength;
  _tipo = growth.constitution;
  _shenfa = growth.agility;
}

// Adds onto the values of the role row, so it must run once per load; a second call would add the
// upgrades again. Both HP fields get the same bonus and stay equal.
void BattleRole::AddTroopUpgrades() {
  const int hp = TroopUpgrade(ImportantLevelType::部队生命, _lv);
  _baseHp = Saturate(int64_t{_baseHp} + hp);
  _maxHp = Saturate(int64_t{_maxHp} + hp);
  _atk = Saturate(int64_t{_atk} + TroopUpgrade(ImportantLevelType::部队攻击, _lv));
  _def = Saturate(int64_t{_def} + TroopUpgrade(ImportantLevelType::部队防御, _lv));
  _atkSpeed = Saturate(int64_t{_atkSpeed} + TroopUpgrade(ImportantLevelType::部队攻速, _lv));
}

void BattleRole::FindAnchors() {
  _hpTransform = owner().Find("Point/Header");
  _bowTransform = owner().Find("Point/Bow");
}

void BattleRole::ImportantInit() {
  _battle = FindBattle(owner());
  _roleId = 0;
  _camp = Camp::我方;
  _roleType = BattleRoleType::小兵;
  _killCount = 0;
  ClearForInit();
  _initialised = true;
  _totalsValid = false;
}

// Base stats are a fixed default plus the accumulated upgrade, with no role row involved. Attack,
// interval, range and speed are zeroed because ImportantInit leaves them as they were.
void BattleRole::ResetImportant() {
  _hp = _baseHp = _maxHp =
      CeilToInt(static_cast<float>(Param::DefaultImportantHp) + UpgradeValue(ImportantLevelType::基地生命));
  _def =
      CeilToInt(static_cast<float>(Param::DefaultImportantDef) + UpgradeValue(ImportantLevelType::基地防御));
  _atk = 0;
  _atkInterval = 0;
  _atkRange = 0;
  _speed = 0;
  _throwId = 0;
}

void BattleRole::LoadEnemy(const EnemyQueueData& q) {
  // The record's numbers stand on their own: with this flag set, the stat getters skip what
  // strength, constitution and agility would add.
  _ignoreAttrAddition = true;
  _hp = _baseHp = _maxHp = q.hp;
  _atk = q.atk;
  _def = q.def;
  _speed = q.speed;
  _atkSpeed = q.atkSpeed;
  _hit = q.hit;
  _dodge = q.dodge;
  _circle = q.circle;
  _circleDef = q.circleDef;
  _circlePower = q.circlePower;
  _circlePowerDef = q.circlePowerDef;
  // The field holds tenths of a second while the record gives seconds to take off: a family
  // interval of 20 and a record value of 0.5 leave 20 - 5 = 15, or 1.5 seconds.
  _atkInterval = Saturate(int64_t{RoleManager::AtkInterval(_atkType)} - CeilToInt(q.atkInterval * 10));
  _hp = MaxHp();
  ClearSkills();
  AddSkill(HeroManager::GetHeroSkillIds(_roleId).talentSkillId, 1, true);
  AddSkill(q.skillId1, q.skillLv1, false);
  AddSkill(q.skillId2, q.skillLv2, false);
  AddSkill(q.skillId3, q.skillLv3, false);
  AddSkill(q.skillId4, q.skillLv4, false);
}

// Sets no attack interval, range or critical power, so those stay as they were before the call.
// The record carries no skill levels, so its four skills are filed at level 1.
void BattleRole::LoadYuanzhu(const YuanzhuData& y) {
  _ignoreAttrAddition = true;
  _baseHp = _maxHp = y.Hp;
  _atk = y.Atk;
  _def = y.Def;
  _speed = y.Speed;
  _atkSpeed = y.AtkSpeed;
  _hit = y.Hit;
  _dodge = y.Dodge;
  _circle = y.Circle;
  _circleDef = y.CircleDef;
  _hp = MaxHp();
  ClearSkills();
  AddSkill(HeroManager::GetHeroSkillIds(_roleId).talentSkillId, 1, true);
  AddSkill(y.SkillId1, 1, false);
  AddSkill(y.SkillId2, 1, false);
  AddSkill(y.SkillId3, 1, false);
  AddSkill(y.SkillId4, 1, false);
  RefreshSkills();
}

void BattleRole::SetWaitPosY() {
  // Units off our side keep their current wait height. On ours, 医术 units wait around the middle
  // line and the others at 1.5 to 2.5.
  if (_camp != Camp::我方) return;
  _waitPosY = _atkType == AtkType::医术 ? UnityUtils::Range(-0.5f, 0.5f) : UnityUtils::Range(1.5f, 2.5f);
}

void BattleRole::SetDirection(BattleDirection direction) {
  _battleDirection = direction;
  if (direction != BattleDirection::Left && direction != BattleDirection::Right) return;
  engine::Vector3 scale = owner().localScale();
  scale.x = direction == BattleDirection::Left ? 1.0f : -1.0f;
  owner().SetLocalScale(scale);
}

void BattleRole::OnDestroy() {
  // The grid goes with the battle; when the battle is being destroyed too there is no cell left.
  if (BattleGrid && _battle) BattleGrid->RemoveDestroyed();
  BattleGrid = nullptr;
}

// ---- passives ----

void BattleRole::AddPassive(const Passive* passive) {
  if (!passive) return;
  // The value here is a skill id, not an amount, so it goes into a list without duplicates;
  // summing two ids would name some third skill.
  if (passive->PassiveType == PassiveType::触发技能) {
    if (std::find(_touchSkillIds.begin(), _touchSkillIds.end(), passive->Value) == _touchSkillIds.end()) {
      _touchSkillIds.push_back(passive->Value);
    }
    return;
  }
  // The value packs a throw id and a range into one number (see ThrowId and AtkRange), so a later
  // one replaces the earlier; a sum would mix up both halves.
  if (passive->PassiveType == PassiveType::弹道) {
    Passives.Set(passive->PassiveType, passive->Value);
  } else {
    Passives.Add(passive->PassiveType, passive->Value);
  }
}

int BattleRole::PassiveValue(PassiveType type) const {
  return TotalOf(Totals(), type);
}

const BattleRole::PassiveTotals& BattleRole::Totals() const {
  static constexpr PassiveTotals kNone{};
  if (!_initialised) return kNone;
  // A unit of gender 傀儡 already receives that table through its own gender, so the flag is raised
  // just for others held by a 操纵 buff. The slot sum is read directly to spare a lookup on this hot
  // path.
  const bool withPuppet = _gender != Gender::傀儡 && _buffSums[kPuppetBuffSlot] > 0;
  // Each comparison covers one input of the sums. Anything new that RebuildPassiveTotals depends
  // on needs a comparison here or a reset of _totalsValid where it changes.
  if (!_totalsValid || _totalsOwnVersion != Passives.Version() ||
      _totalsHaloVersion != BattleHaloTables::Version() || _totalsCamp != _camp ||
      _totalsPuppet != withPuppet) {
    RebuildPassiveTotals(withPuppet);
  }
  return _passiveTotals;
}

int BattleRole::TotalOf(const PassiveTotals& totals, PassiveType type) {
  // The unsigned cast turns a negative kind into a huge index, so one comparison rejects both ends
  // and unknown kinds read 0.
  const auto index = static_cast<uint32_t>(type);
  return index < kPassiveTypeCount ? totals[index] : 0;
}

void BattleRole::RebuildPassiveTotals(bool withPuppet) const {
  // Summing in 64 bits and saturating at the end lets a negative halo offset a large own passive
  // exactly, which clamping after each addition would not.
  std::array<int64_t, kPassiveTypeCount> sums{};
  for (int32_t kind = 0; kind < kPassiveTypeCount; ++kind) {
    sums[static_cast<size_t>(kind)] = Passives.Value(static_cast<PassiveType>(kind));
  }
  // Without a battle the unit has just its own passives.
  if (const Battle* battle = _battle.get()) {
    battle->HaloTables(_camp).AddTo(sums, _menpaiId, _roleId, _gender, withPuppet);
  }
  for (size_t kind = 0; kind < sums.size(); ++kind) _passiveTotals[kind] = Saturate(sums[kind]);
  _totalsValid = true;
  _totalsOwnVersion = Passives.Version();
  _totalsHaloVersion = BattleHaloTables::Version();
  _totalsCamp = _camp;
  _totalsPuppet = withPuppet;
  // Tells MaxHp that its remembered value may be out of date.
  ++_totalsSerial;
}

// ---- positions and flags ----

engine::Vector3 BattleRole::Pos() const {
  return owner().position();
}

engine::Vector3 BattleRole::HpPos() const {
  return _hpTransform ? _hpTransform->position() : Pos();
}

engine::Vector3 BattleRole::BowPos() const {
  return _bowTransform ? _bowTransform->position() : Pos();
}

int BattleRole::LossHp() const {
  return Saturate(int64_t{MaxHp()} - _hp);
}

bool BattleRole::IsAlone() const {
  const Battle* battle = _battle.get();
  // A unit with no battle, or on neither of the two sides, counts as alone.
  if (!battle || (_camp != Camp::我方 && _camp != Camp::敌方)) return true;
  for (const engine::Ref<BattleRole>& other : battle->CampList(_camp)) {
    const BattleRole* unit = other.get();
    if (unit && unit != this && !unit->IsDead()) return false;
  }
  return true;
}

bool BattleRole::IsAtking() const {
  const BattleFsm* fsm = battleFsm.get();
  return fsm && fsm->currentAnimationType == AnimationType::Atk && !fsm->AnimationPlayOver();
}

BattleStateType BattleRole::CurrentStateType() const {
  const BattleFsm* fsm = battleFsm.get();
  return fsm && fsm->currentState ? fsm->currentState->battleStateType : BattleStateType::Idle;
}

int BattleRole::ThrowId() const {
  // The passive holds throw id × 10000 + range in hundredths: 30500 means throw 3 here and a range
  // of 5.00 in AtkRange. At 0 or less the role row's throw applies.
  const int p110 = PassiveValue(PassiveType::弹道);
  return p110 > 0 ? p110 / 10000 : _throwId;
}

// ---- derived stats ----

float BattleRole::LossRatio(int maxHp) const {
  // With 30 of 120 HP left this is 0.75 and HpRatio is 0.25. Getters pass 0 when no passive needs
  // the ratio, which yields 0 without working out MaxHp.
  return maxHp > 0 ? F(int64_t{maxHp} - _hp) / F(maxHp) : 0.0f;
}

float BattleRole::HpRatio(int maxHp) const {
  return maxHp > 0 ? F(_hp) / F(maxHp) : 0.0f;
}

int BattleRole::MaxHp() const {
  // Called for its side effect: stale totals are rebuilt and the serial moves before it is
  // compared below.
  Totals();  // brings the serial up to date
  MaxHpMemo& memo = _maxHpMemo;
  // Before initialisation Totals returns zeros without moving the serial, so the initialised flag
  // has to be compared separately.
  if (memo.valid && memo.totalsSerial == _totalsSerial && memo.maxHp == _maxHp && memo.tipo == _tipo &&
      memo.inherit == _inherit && memo.ignoreAttrAddition == _ignoreAttrAddition &&
      memo.initialised == _initialised) {
    return memo.value;
  }
  memo = {_totalsSerial, _maxHp, _tipo, _inherit, _ignoreAttrAddition, _initialised, true, ComputeMaxHp()};
  return memo.value;
}

// Flat bonuses come first, then constitution, then the percentage, then the clone's share. With
// 1000 base, 200 flat, 10 percent, no attributes and _inherit 50: 1200, then 1320, then 660.
int BattleRole::ComputeMaxHp() const {
  const int64_t base = int64_t{_maxHp} + PassiveValue(PassiveType::生命值);
  int t = Saturate(base);
  if (!_ignoreAttrAddition) {
    const int64_t tipo = int64_t{_tipo} + PassiveValue(PassiveType::体魄);
    t = CeilToInt(F(base) + BattleManager::TipoToHp(F(tipo)));
  }
  t = Saturate(int64_t{t} + CeilToInt(F(t) * F(PassiveValue(PassiveType::生命上限百分比)) / 100));
  if (_inherit > 0) t = CeilToInt(F(_inherit) * F(t) / 100);
  return t;
}

int BattleRole::Atk() const {
  const int64_t base = int64_t{_atk} + PassiveValue(PassiveType::攻击力);
  float raw = F(base);
  if (!_ignoreAttrAddition) {
    raw += BattleManager::LiliangToAtk(F(int64_t{_liliang} + PassiveValue(PassiveType::力量)));
  }
  // The flat part is rounded before any percentage applies. The percentages below are summed into
  // f and applied once, so they do not compound.
  const float a = F(CeilToInt(raw));
  const int p19 = PassiveValue(PassiveType::火场攻击);
  const int p22 = PassiveValue(PassiveType::逆火场攻击);
  const int maxHp = p19 != 0 || p22 != 0 ? MaxHp() : 0;
  float f = F(PassiveValue(PassiveType::攻击力百分比));
  // The first passive grows with HP lost and the second with HP left: at a quarter of full HP, 40
  // in each adds 30 and 10.
  f += LossRatio(maxHp) * F(p19);
  f += HpRatio(maxHp) * F(p22);
  // Capped at 40 points: 5 per kill reaches the cap at the eighth kill. The product is 64-bit so a
  // long kill streak cannot overflow.
  f += F(std::min<int64_t>(int64_t{PassiveValue(PassiveType::击杀单位增加攻击力百分比)} * _killCount, 40));
  f += F(BuffValue(BuffType::增加攻击力));
  f -= F(BuffValue(BuffType::减少攻击力));
  if (InAtkState()) f += F(PassiveValue(PassiveType::战斗状态攻击提升));
  const int p85 = PassiveValue(PassiveType::独自一人攻击提升);
  // The passive is tested first because IsAlone walks the side's unit list.
  if (p85 > 0 && IsAlone()) f += F(p85);
  float result = a + a * f / 100;
  if (result < 0) return 0;
  if (_inherit > 0) result = result * F(_inherit) / 100;
  return CeilToInt(result);
}

// Follows the same steps as Atk: flat part with constitution, one rounding, one summed percentage
// including the capped kill bonus, then the clone's share.
int BattleRole::Def() const {
  const int64_t base = int64_t{_def} + PassiveValue(PassiveType::防御力);
  float raw = F(base);
  if (!_ignoreAttrAddition) {
    raw += BattleManager::TipoToDef(F(int64_t{_tipo} + PassiveValue(PassiveType::体魄)));
  }
  const float a = F(CeilToInt(raw));
  float f = F(PassiveValue(PassiveType::防御力百分比));
  f += F(BuffValue(BuffType::增加防御力));
  f += F(std::min<int64_t>(int64_t{PassiveValue(PassiveType::击杀单位增加防御力百分比)} * _killCount, 40));
  f -= F(BuffValue(BuffType::减少防御力));
  if (InAtkState()) f += F(PassiveValue(PassiveType::战斗状态防御提升));
  const int p86 = PassiveValue(PassiveType::独自一人防御提升);
  if (p86 > 0 && IsAlone()) f += F(p86);
  float result = a + a * f / 100;
  if (_inherit > 0) result = result * F(_inherit) / 100;
  return CeilToInt(result);
}

float BattleRole::AtkInterval() const {
  // Read every frame by the tick: the totals are checked once, not once per passive.
  const PassiveTotals& p = Totals();
  float x = F(_atkInterval) / 10 + F(TotalOf(p, PassiveType::攻击间隔)) / 10;
  if (!_ignoreAttrAddition) {
    x -= BattleManager::ShenfaToAtkInterval(F(int64_t{_shenfa} + TotalOf(p, PassiveType::身法)));
  }
  // Unlike in Atk, these two percentages compound: 2.0 seconds with -10 and -10 becomes 1.8 and
  // then 1.62.
  x = x + x * F(TotalOf(p, PassiveType::攻击间隔百分比)) / 100;
  if (HasFamilyPassives(_atkType)) x = x + x * F(TotalOf(p, FamilyIntervalPassive(_atkType))) / 100;
  return x <= 0 ? 0.0f : x;
}

// Inputs are percentage points and the result is a multiplier: a base of 100 with a passive of 20
// gives 1.2. Everything is added together, and the cap applies last.
float BattleRole::AtkSpeed() const {
  int64_t s = PassiveValue(PassiveType::攻击速度);
  if (InAtkState()) s += PassiveValue(PassiveType::战斗状态攻速提升);
  const int p87 = PassiveValue(PassiveType::独自一人攻速提升);
  if (p87 > 0 && IsAlone()) s += p87;
  if (HasFamilyPassives(_atkType)) s += PassiveValue(FamilySpeedPassive(_atkType));
  const int p20 = PassiveValue(PassiveType::火场攻速);
  const int p23 = PassiveValue(PassiveType::逆火场攻速);
  const int maxHp = p20 != 0 || p23 != 0 ? MaxHp() : 0;
  float value = F(BuffValue(BuffType::增加攻速)) / 100;
  value += F(s) / 100;
  value += F(_atkSpeed) / 100;
  if (!_ignoreAttrAddition) {
    value += BattleManager::ShenfaToAtkSpeed(F(int64_t{_shenfa} + PassiveValue(PassiveType::身法)));
  }
  value += LossRatio(maxHp) * F(p20) / 100;
  value += HpRatio(maxHp) * F(p23) / 100;
  value -= F(BuffValue(BuffType::减少攻速)) / 100;
  return std::min(value, Param::AtkSpeedMax);
}

int64_t BattleRole::InvisibleSpeed() const {
  int64_t speed = 0;
  for (const TriggerPassiveSkill& skill : InvisibleSkills) {
    if (const InvisibleSkillParam* param =
            SkillManager::Instance().GetInvisibleSkillParam(skill.skillId, skill.skillLv)) {
      speed += param->speed;
    }
  }
  return speed;
}

// Works in hundredths of a world unit: 300 with 20 percent becomes 360, returned as 3.6. Slows
// beyond 100 percent stop the unit instead of sending it backwards.
float BattleRole::Speed() const {
  int64_t x = int64_t{_speed} + _additionSpeed + PassiveValue(PassiveType::移动速度);
  if (IsInvisible()) x += InvisibleSpeed();
  const int p88 = PassiveValue(PassiveType::独自一人移速增加);
  if (p88 > 0 && IsAlone()) x += p88;
  const int64_t percent = int64_t{PassiveValue(PassiveType::移动速度百分比)} + BuffValue(BuffType::增加移速) -
                          BuffValue(BuffType::减少移速);
  float speed = F(x);
  speed = speed + speed * F(percent) / 100;
  return speed < 0 ? 0.0f : speed / 100;
}

float BattleRole::AtkRange() const {
  const int p110 = PassiveValue(PassiveType::弹道);
  // A 弹道 passive fixes the range outright; range passives and blink skills no longer count.
  if (p110 > 0) return F(p110 % 10000) / 100;
  int blinkRange = 0;
  // Searched from the back, so the last power skill in the list with a blink range decides. It can
  // only widen the reach: own 1.5 against blink 4 gives 4, own 5 stays 5.
  for (auto it = PowerSkills.rbegin(); it != PowerSkills.rend(); ++it) {
    blinkRange = SkillManager::Instance().GetBlinkRange(it->skillId);
    if (blinkRange > 0) break;
  }
  const float own = F(int64_t{_atkRange} + PassiveValue(PassiveType::攻击范围)) / 100;
  return std::max(own, F(std::max(blinkRange, 0)) / 100);
}

int BattleRole::Hit() const {
  int64_t h = int64_t{_hit} + PassiveValue(PassiveType::命中) + BuffValue(BuffType::增加命中) -
              BuffValue(BuffType::减少命中);
  // The clone's share is taken before the fixed 100 is added, so a clone keeps that 100 in full:
  // 20 at _inherit 50 gives 10, then 110.
  if (_inherit > 0) h = CeilToInt(F(_inherit) * F(h) / 100);
  return Saturate(h + 100);
}

int BattleRole::Dodge() const {
  int64_t d = int64_t{_dodge} + PassiveValue(PassiveType::闪避) + BuffValue(BuffType::增加闪避) -
              BuffValue(BuffType::减少闪避);
  if (_inherit > 0) d = CeilToInt(F(_inherit) * F(d) / 100);
  return Saturate(d);
}

int BattleRole::Circle() const {
  const int p21 = PassiveValue(PassiveType::火场暴击);
  const int p24 = PassiveValue(PassiveType::逆火场暴击);
  const int maxHp = p21 != 0 || p24 != 0 ? MaxHp() : 0;
  // Each HP-dependent bonus is rounded on its own, and neither buffs nor the clone's share enter
  // this stat.
  return Saturate(int64_t{_circle} + PassiveValue(PassiveType::暴击) + CeilToInt(LossRatio(maxHp) * F(p21)) +
                  CeilToInt(HpRatio(maxHp) * F(p24)));
}

// Converts from Circle, not TrueCircle, and TrueCircle likewise starts from Dodge; using the
// converted values would make the two call each other without end. Dodge 30 with Circle 40 and 25
// percent gives 40.
int BattleRole::TrueDodge() const {
  return Saturate(int64_t{Dodge()} +
                  CeilToInt(F(Circle()) * F(PassiveValue(PassiveType::暴击转换闪避)) / 100));
}

int BattleRole::TrueCircle() const {
  return Saturate(int64_t{Circle()} +
                  CeilToInt(F(Dodge()) * F(PassiveValue(PassiveType::闪避转换暴击)) / 100));
}

int BattleRole::CircleDef() const {
  return Saturate(int64_t{_circleDef} + PassiveValue(PassiveType::暴击防御));
}

// Critical hits start at a multiplier of 1.5: a base of 20 and a passive of 30 give 0.2 + 1.5 +
// 0.3 = 2.0.
float BattleRole::CirclePower() const {
  return F(_circlePower) / 100 + 1.5f + F(PassiveValue(PassiveType::暴击伤害)) / 100;
}

float BattleRole::CirclePowerDef() const {
  // The passive is subtracted because it raises the critical damage the unit takes: 30 with a
  // passive of 10 leaves 0.2.
  return F(int64_t{_circlePowerDef} - PassiveValue(PassiveType::受到暴击伤害百分比)) / 100;
}

int BattleRole::Liliang() const {
  return Saturate(int64_t{_liliang} + PassiveValue(PassiveType::力量));
}

int BattleRole::Tipo() const {
  return Saturate(int64_t{_tipo} + PassiveValue(PassiveType::体魄));
}

int BattleRole::Shenfa() const {
  return Saturate(int64_t{_shenfa} + PassiveValue(PassiveType::身法));
}

// ---- buffs ----

int BattleRole::BuffSlot(BuffType type) {
  const auto value = static_cast<int>(type);
  // Packs the two ranges of kinds into one array: 0-13 keep their number and 100-108 become 14-22,
  // which makes 23 slots. Widening a range means changing kBuffSlotCount and kPuppetBuffSlot too.
  if (value >= 0 && value <= 13) return value;
  if (value >= 100 && value <= 108) return 14 + value - 100;
  return -1;
}

int BattleRole::BuffValue(BuffType type) const {
  const int slot = BuffSlot(type);
  if (slot >= 0) return Saturate(_buffSums[static_cast<size_t>(slot)]);
  // A kind outside the enumeration has no slot; such buffs are summed where they lie.
  int64_t sum = 0;
  for (const Buff& buff : _buffs) {
    if (buff.Bufftype == type) sum += buff.BuffValue;
  }
  return Saturate(sum);
}

bool BattleRole::HoldsBuffKind(BuffType type) const {
  const int slot = BuffSlot(type);
  // Uses the count, not the sum, since buffs of value 0 or values that cancel out would otherwise
  // look absent.
  if (slot >= 0) return _buffCounts[static_cast<size_t>(slot)] > 0;
  return std::any_of(_buffs.begin(), _buffs.end(),
                     [type](const Buff& buff) { return buff.Bufftype == type; });
}

std::vector<std::pair<BuffType, int>> BattleRole::BuffTypes() const {
  std::vector<std::pair<BuffType, int>> kinds;
  for (const Buff& buff : _buffs) {
    const bool seen =
        std::any_of(kinds.begin(), kinds.end(), [&buff](const auto& k) { return k.first == buff.Bufftype; });
    if (!seen) kinds.emplace_back(buff.Bufftype, BuffValue(buff.Bufftype));
  }
  std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a.first) < static_cast<int>(b.first);
  });
  return kinds;
}

void BattleRole::AppendBuff(const Buff& buff) {
  _buffs.push_back(buff);
  const int slot = BuffSlot(buff.Bufftype);
  if (slot < 0) return;
  // The stored sum is left unclamped so that removing a buff later restores the earlier sum
  // exactly; BuffValue saturates on reading.
  _buffSums[static_cast<size_t>(slot)] += buff.BuffValue;
  ++_buffCounts[static_cast<size_t>(slot)];
}

void BattleRole::ReplaceBuffAt(size_t index, int buffValue, float remainingTime) {
  Buff& buff = _buffs[index];
  const int slot = BuffSlot(buff.Bufftype);
  // Applies just the difference, so it must run before the old value is overwritten: going from 10
  // to 25 adds 15. The count stays, as the kind does not change.
  if (slot >= 0) _buffSums[static_cast<size_t>(slot)] += int64_t{buffValue} - buff.BuffValue;
  buff.BuffValue = buffValue;
  buff.RemainingTime = remainingTime;
}

// The index must be valid. Later buffs move down by one, so a loop that removes while walking
// forward must not advance after a removal.
void BattleRole::RemoveBuffAt(size_t index) {
  const Buff& buff = _buffs[index];
  const int slot = BuffSlot(buff.Bufftype);
  if (slot >= 0) {
    _buffSums[static_cast<size_t>(slot)] -= buff.BuffValue;
    --_buffCounts[static_cast<size_t>(slot)];
  }
  // Comes last because erasing ends the life of what the reference above points to.
  _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(index));
}

// Clears the list together with its sums and counts; the status icons are not touched here.
void BattleRole::ClearBuffs() {
  _buffs.clear();
  _buffSums.fill(0);
  _buffCounts.fill(0);
}

BattleWidget& BattleRole::DebuffIcon(BuffType type) {
  // Kind 无 (slot 0) never shows an icon, so its slot stands in for kinds outside the enumeration.
  const int slot = BuffSlot(type);
  return _debuffs[static_cast<size_t>(std::max(slot, 0))];
}

// ---- the disappear test ----

template <>
bool UnityUtils::IsDisappear<BattleRole>(const engine::Ref<BattleRole>& unit, bool withInvisible) {
  // An empty handle counts as gone, so callers can pass a target that may have been destroyed.
  const BattleRole* role = unit.get();
  return !role || role->IsDead() || (withInvisible && role->IsInvisible());
}

// Leaves out the square root and ignores z: offsets of 3 and 4 give 25, so compare the result with
// a squared range.
template <>
float UnityUtils::Distance<BattleRole>(const BattleRole& a, const BattleRole& b) {
  const engine::Vector3 pa = a.Pos();
  const engine::Vector3 pb = b.Pos();
  const float dx = pa.x - pb.x;
  const float dy = pa.y - pb.y;
  return dx * dx + dy * dy;
}
