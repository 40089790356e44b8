/*
 * Advances one unit by a frame and applies what changes its health, target and buffs. Update first
 * drops a target the unit may no longer act on and runs the attack timer and skills, then lets the
 * state machine decide and act, and last handles recovery, buffs and the screen widgets. Damage,
 * healing and poison meet in AddHp, which may turn the unit toward its attacker or pay the killer.
 * The buff list and the passive values feed many of these steps.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/FloatToInt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"

namespace {

struct Resistance {
  BuffType buff;
  PassiveType passive;
};

// AddBuff rolls the passive paired with the incoming buff. A kind appears once, so a buff faces at
// most one roll here, and a kind that is not listed cannot be resisted this way.
constexpr std::array<Resistance, 9> kResistances{{
    {BuffType::减少移速, PassiveType::减速抗性},
    {BuffType::封穴, PassiveType::封穴抗性},
    {BuffType::中毒, PassiveType::中毒抗性},
    {BuffType::魅惑, PassiveType::魅惑抗性},
    {BuffType::致盲, PassiveType::致盲抗性},
    {BuffType::束缚, PassiveType::束缚抗性},
    {BuffType::晕眩, PassiveType::晕眩抗性},
    {BuffType::重伤, PassiveType::重伤抗性},
    {BuffType::即死, PassiveType::即死抗性},
}};

// The status icons in the order they are laid out; 即死 never shows one.
constexpr std::array<BuffType, 21> kIconOrder{
    BuffType::封穴,        BuffType::中毒,     BuffType::魅惑,     BuffType::致盲,       BuffType::束缚,
    BuffType::晕眩,        BuffType::重伤,     BuffType::操纵,     BuffType::增加攻击力, BuffType::增加防御力,
    BuffType::增加攻速,    BuffType::增加移速, BuffType::增加命中, BuffType::增加闪避,   BuffType::减少攻击力,
    BuffType::减少防御力,  BuffType::减少攻速, BuffType::减少移速, BuffType::减少命中,   BuffType::减少闪避,
    BuffType::减少生命恢复};

// x × percent / 100 rounded up, the product taken as an integer first.
int CeilPercent(int x, int percent) {
  // The 64-bit product matters for large health values: 30,000,000 x 100 is past the range of int.
  // For rounding, 7 x 15 = 105 gives 1.05, so the result is 2.
  return CeilToInt(static_cast<float>(static_cast<int64_t>(x) * percent) / 100);
}

bool ShowsHp() {
  const Save* save = GameManager::Instance().Save();
  return save && save->setting.showHp;
}

}  // namespace

// ---- the unit tick ----

void BattleRole::Update() {
  if (IsImportent() || !_battle || _battle->IsPause()) return;
  // Anything below may end the battle or remove this unit; stop as soon as it is gone.
  const engine::Ref<BattleRole> self = engine::RefTo(this);
  const float dt = engine::Time::deltaTime();
  DetectionHateBattleRole();
  // Counting stops once the interval is reached, so a long wait stores up no more than one frame's
  // overshoot.
  if (_currentAtkInterval < AtkInterval()) _currentAtkInterval += dt;
  SkillTimeReason();
  BattleFsm* fsm = self ? battleFsm.get() : nullptr;
  if (!fsm) return;
  // Reason may replace the current state, so the pointer is read again below and the new state
  // acts in the same tick.
  fsm->currentState->Reason(*fsm);
  if (!self) return;
  fsm->currentState->ActionState(*fsm);
  if (!self || IsDead()) return;
  RecoverHp();
  if (!self || IsDead()) return;
  AgeBuffs(dt);
  RefreshHpItem();
  RefreshDebuff();
  // The time runs down only while the flag is set. Once it is used up, the check in AddHp no
  // longer sets the flag, and the next lethal hit brings HP to 0.
  if (_isBinsi) {
    _binsiTime -= dt;
    if (_binsiTime <= 0) _isBinsi = false;
  }
  if (_roleType == BattleRoleType::召唤物) {
    _durationTime -= dt;
    // Written directly instead of through AddHp, so an expired unit is not held at 1 HP and nobody
    // is paid for a kill.
    if (_durationTime <= 0) _hp = 0;
  }
  RefreshDisplacement();
  GrabUpdate();
}

void BattleRole::AgeBuffs(float dt) {
  // Walking from the end keeps the indices still to be visited valid when an entry is removed.
  for (size_t i = _buffs.size(); i-- > 0;) {
    _buffs[i].RemainingTime -= dt;
    if (_buffs[i].RemainingTime <= 0) RemoveBuffAt(i);
  }
}

// One pulse per Param::HpPreTime: natural recovery first, then poison, both without a source unit,
// so they neither redirect the unit nor reward anyone.
void BattleRole::RecoverHp() {
  if (_hp <= 0) return;
  _runTime += engine::Time::deltaTime();
  if (_runTime < Param::HpPreTime) return;
  const int lowered = BuffValue(BuffType::减少生命恢复);
  if (lowered < 100) {
    // Percentage and flat recovery are added before rounding up once: MaxHp 250 at 3 percent plus
    // 2 is 9.5, so base is 10. With recovery lowered by 25, the heal is 7.5 rounded up to 8.
    const int base = CeilToInt(
        static_cast<float>(static_cast<int64_t>(MaxHp()) * PassiveValue(PassiveType::生命恢复百分比)) / 100 +
        static_cast<float>(PassiveValue(PassiveType::生命恢复)));
    const int heal = CeilPercent(base, 100 - lowered);
    // 重伤 blocks this heal completely, whatever its size, but leaves the poison below in force.
    if (heal > 0 && BuffValue(BuffType::重伤) <= 0) {
      BattleView::Current().ShowDamageItem(Pos(), DamageItemType::恢复, UnityUtils::DamageFormat(heal));
      AddHp(heal, nullptr);
    }
  }
  const int poison = BuffValue(BuffType::中毒);
  if (poison > 0) {
    // The percentage scales the poison before the flat resistance comes off: (10 + 5) x 1.5 - 3 =
    // 19.5, so the damage is 20. A resistance larger than the poison gives 0 and never heals.
    const float raw = static_cast<float>(poison + _duDamage) *
                          (1 + static_cast<float>(PassiveValue(PassiveType::毒伤百分比)) / 100) -
                      static_cast<float>(PassiveValue(PassiveType::毒抗));
    const int damage = CeilToInt(std::max(raw, 0.0f));
    if (damage > 0) {
      BattleView::Current().ShowDamageItem(Pos(), DamageItemType::中毒, UnityUtils::DamageFormat(damage));
      AddHp(-damage, nullptr);
    }
  }
  // Subtracting the period instead of zeroing keeps the leftover time, so the average rhythm does
  // not depend on the frame rate.
  _runTime -= Param::HpPreTime;
}

// ---- attack timer and counters ----

void BattleRole::ResetAtkInterval() {
  // A kill marked by PayKill is spent here: the timer starts full once, and the next reset needs
  // another kill to do the same.
  if (PassiveValue(PassiveType::连续攻击) > 0 && _killed) {
    _currentAtkInterval = AtkInterval();
    _killed = false;
  } else {
    _currentAtkInterval = 0;
  }
}

void BattleRole::AddBicircle(int value) {
  // The count stops at 0: 2 with a value of -5 gives 0, not -3.
  _biCircleCount = std::max(_biCircleCount + value, 0);
}

void BattleRole::OwnSideDead() {
  // The bonus adds up over several deaths; a unit that is itself dead gains nothing.
  if (!IsDead()) _biCircleRate += PassiveValue(PassiveType::我方阵亡下次暴击);
}

// ---- targets ----

bool BattleRole::ActsOn(const BattleRole& target) const {
  // Healers act on their own side and attackers on the other; a charm turns either round.
  const bool ownSide = (_atkType == AtkType::医术) != IsMeihuo();
  // For a charmed healer both sides of the test are true, so ownSide is false and it acts on the
  // other camp.
  return ownSide ? target._camp == _camp : target._camp != _camp;
}

// Three outcomes: a vanished unit or null clears the target, a unit this one may act on becomes
// the target, and a unit on the wrong side is ignored, leaving the old target in place.
void BattleRole::SetHatedBattleRole(engine::Ref<BattleRole> battleRole) {
  if (UnityUtils::IsDisappear(battleRole)) {
    _hatedBattleRole = nullptr;
  } else if (ActsOn(*battleRole)) {
    _hatedBattleRole = battleRole;
  }
}

void BattleRole::DetectionHateBattleRole() {
  // When a charm begins or ends, the old target may be on the wrong side; dropping it here comes
  // before the states use it.
  if (_hatedBattleRole && !ActsOn(*_hatedBattleRole)) _hatedBattleRole = nullptr;
}

// ---- HP ----

void BattleRole::AddHp(int hp, engine::Ref<BattleRole> fromBattleRole) {
  // A unit at 0 HP is not changed here any more, so it can neither be healed back nor pay for a
  // second kill.
  if (hp == 0 || _hp <= 0) return;
  // Summed in 64 bits because AddBuff passes -Param::Infinity for an instant death.
  int64_t next = static_cast<int64_t>(_hp) + hp;
  if (next <= 0) {
    // With 血战 and time left, a lethal hit leaves the unit at 1 HP; further lethal hits do the same
    // until Update clears the flag.
    if (PassiveValue(PassiveType::血战) > 0 && _binsiTime > 0) _isBinsi = true;
    next = _isBinsi ? 1 : 0;
  }
  _hp = static_cast<int>(std::min<int64_t>(next, MaxHp()));
  const bool fromPresent = !UnityUtils::IsDisappear(fromBattleRole);
  if (hp < 0 && _atkType != AtkType::医术 && fromPresent) SwitchToAttacker(fromBattleRole);
  if (!fromPresent || _hp > 0) return;
  PayKill(*fromBattleRole);
}

// The unit turns to its attacker when its target is gone, is the base unit, or is both out of
// range and farther away. With the target 3 away and the attacker 2 away, 9 > 4 makes it switch. A
// target in range is kept. SetHatedBattleRole still has the last word on whether the attacker's
// side is allowed.
void BattleRole::SwitchToAttacker(const engine::Ref<BattleRole>& attacker) {
  const engine::Ref<BattleRole> current = _hatedBattleRole;
  bool change = UnityUtils::IsDisappear(current) || current->IsImportent();
  if (!change && !_battle->InAtkRange(*this, *current)) {
    const engine::Vector3 me = Pos();
    const auto squared = [&](const BattleRole& other) {
      const float dx = other.Pos().x - me.x;
      const float dy = other.Pos().y - me.y;
      return dx * dx + dy * dy;
    };
    change = squared(*current) > squared(*attacker);
  }
  if (change) SetHatedBattleRole(attacker);
}

void BattleRole::PayKill(BattleRole& killer) {
  // The first percentage is taken from the victim's maximum and the second from the killer's. Each
  // is rounded up separately, so 10 percent of 205 counts as 21.
  const int heal = killer.PassiveValue(PassiveType::击杀恢复生命) +
                   CeilPercent(MaxHp(), killer.PassiveValue(PassiveType::击杀恢复目标生命百分比)) +
                   CeilPercent(killer.MaxHp(), killer.PassiveValue(PassiveType::击杀恢复自身生命百分比));
  if (heal > 0) {
    BattleView::Current().ShowDamageItem(killer.Pos(), DamageItemType::恢复, UnityUtils::DamageFormat(heal));
    killer.AddHp(heal, nullptr);
  }
  ++killer._killCount;
  killer._killed = true;
  killer._additionSpeed += killer.PassiveValue(PassiveType::击杀单位提高移速);
  // The base unit and the enemy's bosses are never taken over.
  const bool boss = _camp == Camp::敌方 && _roleType == BattleRoleType::英雄;
  // The passive's value is the number of units the killer may hold at once, so 0 means none. Both
  // ends of the link are written together.
  if (!IsImportent() && !boss &&
      static_cast<int>(killer._manipulateList.size()) < killer.PassiveValue(PassiveType::操作)) {
    BattleView::Current().ShowDamageItem(Pos(), DamageItemType::操控, "操控");
    _manipulateBattleRole = engine::RefTo(&killer);
    killer._manipulateList.push_back(engine::RefTo(this));
  }
}

// ---- buffs ----

void BattleRole::AddBuff(const Buff& buff) {
  if (IsImportent()) return;
  for (const Resistance& resistance : kResistances) {
    if (resistance.buff == buff.Bufftype && UnityUtils::IsInRate(PassiveValue(resistance.passive))) return;
  }
  if (buff.Bufftype == BuffType::即死 && _roleType != BattleRoleType::英雄 &&
      _roleType != BattleRoleType::援兵) {
    // Takes effect at once as damage and is not stored as a buff. The other two role types skip
    // this branch.
    BattleView::Current().ShowDamageItem(Pos(), DamageItemType::即死, "即死");
    AddHp(-Param::Infinity, nullptr);
    return;
  }
  // A skill has one entry per unit. A stronger value replaces both value and time: 30 over 20 is
  // taken, while another 20 changes nothing and does not extend the time.
  for (size_t i = 0; i < _buffs.size(); ++i) {
    if (_buffs[i].SkillId != buff.SkillId) continue;
    if (buff.BuffValue > _buffs[i].BuffValue) ReplaceBuffAt(i, buff.BuffValue, buff.RemainingTime);
    return;
  }
  AppendBuff(buff);
}

// ---- HP bar and status icons ----

void BattleRole::RefreshHpItem() {
  if (IsImportent() || IsDead() || !ShowsHp()) return;
  const HpBarShown now{true,  Pos(),    owner().localScale().x, _hp, MaxHp(), BuffValue(BuffType::中毒) > 0,
                       _camp, _roleType};
  // The bar's handle is resolved only when there is something to show.
  if (now == _hpBarShown || !_hpItem) return;
  // Remembered only after a bar was found, so a unit without one tries again on later ticks.
  _hpBarShown = now;
  BattleView::Current().RefreshHpItem(_hpItem, *this);
}

void BattleRole::RemoveHpItem() {
  if (_hpItem) BattleView::Current().RecycleHpItem(_hpItem);
  _hpItem = nullptr;
  // With the snapshot blank, a bar given later is compared with nothing from the old one.
  _hpBarShown = {};
}

void BattleRole::RefreshDebuff() {
  // Bit i of _debuffIconKinds says that an icon for kIconOrder[i] is out, so a unit with no buffs
  // and no icons costs one test.
  if (_buffs.empty() && _debuffIconKinds == 0) return;
  BattleView& view = BattleView::Current();
  for (size_t i = 0; i < kIconOrder.size(); ++i) {
    const BuffType kind = kIconOrder[i];
    const uint32_t bit = 1u << i;
    const bool held = HoldsBuffKind(kind);
    if (!held && (_debuffIconKinds & bit) == 0) continue;
    // A reference into the unit's own slot, so the assignments below store or clear the handle
    // itself.
    BattleWidget& icon = DebuffIcon(kind);
    if (held) {
      if (!icon) icon = view.GetDebuffItem();
      // The screen may have no icon to give; the bit then stays clear and the next tick asks
      // again.
      if (icon) {
        _debuffIconKinds |= bit;
        view.RefreshDebuffItem(icon, Pos(), kind);
      }
    } else {
      if (icon) view.RecycleDebuffItem(icon);
      icon = nullptr;
      _debuffIconKinds &= ~bit;
    }
  }
}

// Gives back icons by handle, without looking at the bits, and also clears the buffs, so this is
// more than a visual reset.
void BattleRole::RemoveDebuffItems() {
  BattleView& view = BattleView::Current();
  for (BuffType kind : kIconOrder) {
    BattleWidget& icon = DebuffIcon(kind);
    if (icon) view.RecycleDebuffItem(icon);
    icon = nullptr;
  }
  _debuffIconKinds = 0;
  ClearBuffs();
}
