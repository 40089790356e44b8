/*
 * Resolves a single blow, from the attacker's armed skills to the HP the target loses, and also
 * does direct healing. Attack spends the armed power skills, rolls for a miss, builds the damage
 * and hands it to DefSkill, where the target's defence skills cut, block, return or share it. The
 * main damage starts in DamageValue, which adds a random spread, and then passes through
 * StackingDamage for the percentage bonuses. Counter strikes use the same two steps but take HP
 * with AddHp directly, so they skip Misses and DefSkill.
 */
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "battle/combat/BattleCombatShow.h"
#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "battle/units/SkillBonusStat.h"
#include "data/BattleManager.h"
#include "data/FloatToInt.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "engine/Random.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"
#include "player/GameManager.h"

using engine::Ref;

namespace {

int P(const BattleRole& unit, PassiveType type) {
  return unit.PassiveValue(type);
}

bool GendersDiffer(const BattleRole& a, const BattleRole& b) {
  return a.Gender() != b.Gender();
}

// 54 + 3 x family for the six weapon families; a healer has none.
int WeaponClassPassive(const BattleRole& unit) {
  const int family = static_cast<int>(unit.AtkType());
  // The range test comes before the cast, so a type outside 0 to 5 cannot turn into some unrelated
  // passive; family 2 reads passive 54 + 6 = 60.
  if (family < 0 || family > 5) return 0;
  return P(unit, static_cast<PassiveType>(54 + 3 * family));
}

// Ignores z and skips the square root, so callers must compare the result with a squared range.
float DistanceSquared(const BattleRole& a, const BattleRole& b) {
  const engine::Vector3 p = a.Pos();
  const engine::Vector3 q = b.Pos();
  const float dx = p.x - q.x;
  const float dy = p.y - q.y;
  return dx * dx + dy * dy;
}

// A counterer's heal when its strike back lands (反击恢复生命).
void CounterHeal(BattleRole& counterer) {
  const int heal = P(counterer, PassiveType::反击恢复生命);
  if (heal < 1) return;
  combat_show::Number(counterer, DamageItemType::恢复, heal);
  counterer.AddHp(heal, nullptr);
}

// counterer strikes back at victim for damage; the numbers and the heal go with it.
void LandCounter(BattleRole& counterer, BattleRole& victim, int damage) {
  // Does not test damage itself: both callers make sure it is at least 1 first. The HP loss names
  // no source unit.
  combat_show::Number(victim, DamageItemType::伤害, damage);
  combat_show::Word(counterer, DamageItemType::反击, "反击");
  victim.AddHp(-damage, nullptr);
  CounterHeal(counterer);
}

}  // namespace

bool Battle::Gone(const Ref<BattleRole>& unit) {
  return UnityUtils::IsDisappear(unit, true);
}

int Battle::DamageValue(float atk, float def) {
  const int v = BattleManager::DamageValue(atk, def);
  const float r = engine::GameRandom().Range(-5.0f, 5.0f);
  return CeilToInt((100.0f + r) * static_cast<float>(v) / 100.0f);
}

float Battle::RelativeDef(Ref<BattleRole> attacker, Ref<BattleRole> target) {
  if (!target) return 0;
  // With the attacker gone its armour passives cannot be read, so the full defence counts.
  if (Gone(attacker)) return static_cast<float>(target->Def());
  // The flat cut comes before the percentage: Def 100 with 20 flat and 25 percent gives 80 x 75 /
  // 100 = 60.
  return static_cast<float>(target->Def() - P(*attacker, PassiveType::无视护甲)) *
         static_cast<float>(100 - P(*attacker, PassiveType::无视护甲百分比)) / 100.0f;
}

int Battle::StackingDamage(Ref<BattleRole> attacker, Ref<BattleRole> target, float damage) {
  if (!target) return 0;
  const BattleRole& t = *target;
  // A flat cut taken before the percentages, and also when the attacker is gone: a passive of 10
  // on Def 50 removes 5 points.
  damage = damage - static_cast<float>(P(t, PassiveType::受到伤害跟据防御减少) * t.Def()) / 100.0f;
  if (!Gone(attacker)) {
    const BattleRole& a = *attacker;
    // The bonuses are summed and applied once, so 10 and 20 percent give x1.30, not 1.10 x 1.20.
    int c = WeaponClassPassive(a);
    if (RoleManager::Instance().IsYeshou(t.RoleId())) c += P(a, PassiveType::野兽伤害提高);
    if (GendersDiffer(a, t)) c += P(a, PassiveType::异性伤害提高);
    if (t.HatedBattleRole() == attacker) c += P(a, PassiveType::对攻击自己的单位伤害提升);
    if (P(a, PassiveType::武器大师) >= 1) c += GameManager::Instance().WuqiItemLevelPre(a.RoleId());
    damage = damage + damage * static_cast<float>(c) / 100.0f;
    // Execution damage grows with the target's lost HP; 减伤 then scales what is left either way.
    const int maxHp = t.MaxHp();
    // Damage 100 on a target that lost 150 of 200 HP, with a passive of 40, adds 100 x 0.75 x 0.4
    // = 30. The maxHp test prevents a division by zero.
    const float execution = maxHp > 0 ? damage * static_cast<float>(t.LossHp()) / static_cast<float>(maxHp) *
                                            static_cast<float>(P(a, PassiveType::斩杀伤害)) / 100.0f
                                      : 0.0f;
    // The sign matters: -30 leaves 70 percent of the damage and +30 makes it 130. The clamp keeps
    // the factor between 0.5 and 1.5.
    const int reduce = std::clamp(P(t, PassiveType::减伤), -50, 50);
    damage = (damage + execution) * static_cast<float>(100 + reduce) / 100.0f;
  }
  // The flat cut can bring this to 0 or below, so counters and area damage test for at least 1,
  // while DefSkill raises an unblocked hit to 1.
  return CeilToInt(damage);
}

bool Battle::IsBeici(Ref<BattleRole> attacker, Ref<BattleRole> target) {
  if (!attacker || !target) return false;
  const BattleDirection a = attacker->Direction();
  const BattleDirection t = target->Direction();
  // Facing alone decides: two units looking the same way sideways count as a hit from behind, and
  // their positions are not compared.
  return a == t && (a == BattleDirection::Left || a == BattleDirection::Right);
}

int Battle::Critical(Ref<BattleRole> attacker, Ref<BattleRole> target, int biCircleRate) {
  const BattleRole& a = *attacker;
  const BattleRole& t = *target;
  // Works in percent points, for example 10 taken + 25 own - 15 target defence = 20. The sum is
  // not clamped here, and both refs must be set, as Attack has checked.
  int rate = biCircleRate + a.TrueCircle();
  if (GendersDiffer(a, t)) rate += P(a, PassiveType::异性暴击提高);
  return rate - t.CircleDef();
}

int Battle::FanjiDamage(Ref<BattleRole> counterer, Ref<BattleRole> victim) {
  // Only a victim whose object is gone escapes: a dead or hidden one is struck back like any other.
  if (!counterer || !victim) return 0;
  // The counterer's own reach decides, so a melee unit shot from afar gets 0 here, which callers
  // take as no counter.
  const float range = counterer->AtkRange();
  if (DistanceSquared(*counterer, *victim) > range * range) return 0;
  const int value = DamageValue(static_cast<float>(counterer->Atk()), RelativeDef(counterer, victim));
  // A counter is worth 80 percent of a normal strike, rounded up before the bonuses: 101 becomes
  // 81.
  return StackingDamage(counterer, victim, std::ceil(static_cast<float>(value) * 0.8f));
}

// Has no range test of its own, since DefPassiveDamage has already measured the pull distance. A
// damagePre of 50 turns a value of 130 into 65 before the bonuses.
int Battle::LiuyunDamage(Ref<BattleRole> holder, Ref<BattleRole> attacker, int damagePre) {
  const int value = DamageValue(static_cast<float>(holder->Atk()), RelativeDef(holder, attacker));
  return StackingDamage(holder, attacker, std::ceil(static_cast<float>(damagePre * value) / 100.0f));
}

AtkResult Battle::Attack(Ref<BattleRole> attacker, Ref<BattleRole> target, AtkDamageSource damageSource,
                         int damagePre, std::optional<InvisibleAttackData> invisibleAttackData) {
  AtkResult result;
  if (!attacker || !target) return result;
  BattleRole& a = *attacker;
  BattleRole& t = *target;
  // The stored rate is read before it is cleared, and it is spent on this attack even if the
  // attack misses.
  const int takenRate = a.BiCircleRate();
  a.ClearBiCircleRate();

  // Runs before the miss roll, so armed skills are used up, and their blink and area damage
  // happen, even when the main blow misses.
  const PowerOutcome power = UsePowerSkills(attacker, target, damagePre);
  const int atkPre = invisibleAttackData ? invisibleAttackData->atkPre : 0;
  bool isCircle = invisibleAttackData && invisibleAttackData->isCircle;

  if (power.blink > 0) {
    const engine::Vector3 from = a.Pos();
    const engine::Vector3 to = t.Pos();
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    // Lands the attacker 0.4 from the target on the side it came from: from 2.0 away the fraction
    // is 0.2. The cap of 1 keeps a closer attacker where it is instead of pushing it outward, and
    // also covers a distance of 0.
    const float fraction = std::min(0.4f / std::sqrt(dx * dx + dy * dy), 1.0f);
    a.Blink({to.x + dx * fraction, to.y + dy * fraction, 0.0f});
  }

  // Splash damage skips the roll and cannot miss. Misses also plays the dodge word and the
  // counter, so it must be called once per blow.
  if (damageSource != AtkDamageSource::溅射 && Misses(attacker, target)) return result;

  // The power bonus is added to attack before defence is applied, not to the finished damage. The
  // percentages then add up: base 50 with 20 + 100 gives 60.
  const int base = DamageValue(power.bonus + static_cast<float>(a.Atk()), RelativeDef(attacker, target));
  float h = static_cast<float>(
      StackingDamage(attacker, target, static_cast<float>(base * (atkPre + damagePre)) / 100.0f));
  const int beici = P(a, PassiveType::背刺);
  if (beici >= 1 && IsBeici(attacker, target)) h = h + h * static_cast<float>(beici) / 100.0f;

  isCircle = isCircle || power.forced;
  // With 暴击转化 there is no critical roll; the critical stats become plain damage instead. 暴击伤害 20
  // and a TrueCircle of 30 add 0.2 + 0.5 + 0.3, which doubles h, and no stored guaranteed critical
  // is spent.
  if (P(a, PassiveType::暴击转化) < 1) {
    int rate = Critical(attacker, target, takenRate);
    if (a.BiCircleCount() >= 1 || power.forced) {
      a.AddBicircle(-1);
      // Replaces the computed rate, so the target's CircleDef does not count against a guaranteed
      // critical.
      rate = 100;
    }
    if (UnityUtils::IsInRate(rate)) {
      // The two powers are subtracted to give one multiplier: 1.8 against 0.3 makes x1.5.
      h = std::ceil(h * (a.CirclePower() - t.CirclePowerDef()));
      isCircle = true;
    }
  } else {
    h = h + h * (static_cast<float>(P(a, PassiveType::暴击伤害)) / 100.0f + 0.5f +
                 static_cast<float>(a.TrueCircle()) / 100.0f);
  }

  if (damageSource == AtkDamageSource::普通) {
    // Measured on h before the target's defence skills, so a blow that is later blocked still
    // heals the attacker. An h of 95 at 10 percent heals 10.
    const int steal =
        CeilToInt(h * static_cast<float>(P(a, PassiveType::吸血) + P(a, PassiveType::全能吸血)) / 100.0f);
    if (steal >= 1 && !a.HasBuff(BuffType::重伤)) {
      combat_show::Number(a, DamageItemType::恢复, steal);
      a.AddHp(steal, nullptr);
    }
  }

  const int trueDamage =
      P(a, PassiveType::附加真实伤害) +
      CeilToInt(static_cast<float>(a.Atk() * P(a, PassiveType::附加真实伤害百分比)) / 100.0f);
  // Goes straight to HP without passing DefSkill, so no defence skill reduces it. It can kill the
  // target before DefSkill runs, which tests IsDead before it heals or counters.
  if (trueDamage >= 1) {
    const engine::Vector3 at = t.Pos();
    combat_show::NumberAt({at.x, at.y - 0.1f, at.z}, DamageItemType::真实伤害, trueDamage);
    t.AddHp(-trueDamage, attacker);
  }

  const int dealt = DefSkill(attacker, target, CeilToInt(h), DamageType::NormalDamage, isCircle);

  // Comes after the damage, so a target killed by this blow does not strike back.
  if (UnityUtils::IsInRate(P(t, PassiveType::反击)) && !t.IsDead()) {
    const int counter = FanjiDamage(target, attacker);
    if (counter >= 1) LandCounter(t, a, counter);
  }
  // Granted after the blow has been settled, so it and the buffs below affect later attacks, not
  // this one.
  if (isCircle && P(t, PassiveType::受到暴击下次必暴击) >= 1) t.AddBicircle(1);
  for (const Buff& buff : power.buffs) t.AddBuff(buff);

  for (const TriggerTouchSkill& touch : a.TouchSkills) {
    if (UnityUtils::IsInRate(touch.rate)) ReleaseSkill(attacker, touch.skillId, touch.lv, true, true, 100);
  }

  result.isHit = true;
  // This is what DefSkill left for the target; the separate true damage is not included.
  result.Damage = dealt;
  return result;
}

Battle::PowerOutcome Battle::UsePowerSkills(Ref<BattleRole> attacker, Ref<BattleRole> target, int damagePre) {
  PowerOutcome outcome;
  BattleRole& a = *attacker;
  for (const TriggerPassiveSkill& entry : a.PowerSkills) {
    if (a.HasBuff(BuffType::封穴)) continue;
    const PowerSkillDetail* detail = SkillManager::Instance().DetailOf<PowerSkillDetail>(entry.skillId);
    if (!detail || !UnityUtils::IsInRate(detail->Rate)) continue;
    // Blinks do not add up, the largest counts. This is taken before the level row is looked up,
    // so a skill without a row can still blink.
    outcome.blink = std::max(outcome.blink, detail->BlinkRange);
    const PowerSkillParam* row = SkillManager::GetPowerSkillParam(detail, entry.skillLv);
    if (!row) continue;
    // The bonus is extra attack and adds up over the skills: a stat of 200 at 50 percent gives
    // 100.
    outcome.bonus += static_cast<float>(BonusStat(a, row->DamageBonusType) * row->DamagePre) / 100.0f;
    // Buffs are just collected here. Attack applies them after a hit, so a miss loses them.
    if (detail->BuffType != BuffType::无 && row->BuffTime > 0 && row->BuffValue >= 1) {
      outcome.buffs.push_back({detail->BuffType, row->BuffValue, row->BuffTime, entry.skillId});
    }
    if (detail->IsCritical) outcome.forced = true;
    combat_show::SkillName(a, entry.skillId);
    if (detail->AnimationId > 0) PlayPowerSkillEffect(attacker, target, entry, detail->AnimationId);
    // Uses the bonus gathered so far: after skills worth 50 and 30 the area strikes with 80, while
    // skills later in the list do not count.
    if (detail->Range > 0) PowerAreaDamage(attacker, target, outcome.bonus, damagePre, detail->Range);
  }
  // Every armed empowered attack is used up, also those skipped.
  a.PowerSkills.clear();
  return outcome;
}

void Battle::PowerAreaDamage(Ref<BattleRole> attacker, Ref<BattleRole> target, float bonus, int damagePre,
                             int range) {
  // Computed once against the main target's defence; the other units take the same number, without
  // their own defence or defence skills.
  const int value = DamageValue(bonus + static_cast<float>(attacker->Atk()), RelativeDef(attacker, target));
  const int damage = StackingDamage(attacker, target, static_cast<float>(value * damagePre) / 100.0f);
  if (damage < 1) return;
  // The main target is left out because the blow itself follows in Attack. A range of 150 means
  // 1.5 units.
  _ignoreOne.assign(1, target);
  FindAll(*target, static_cast<float>(range) / 100.0f, TargetCamp::我方, &_ignoreOne, _areaScratch);
  for (const Ref<BattleRole>& unit : _areaScratch) {
    if (!unit) continue;
    combat_show::Number(*unit, DamageItemType::伤害, damage);
    unit->AddHp(-damage, attacker);
  }
}

bool Battle::Misses(Ref<BattleRole> attacker, Ref<BattleRole> target) {
  BattleRole& a = *attacker;
  BattleRole& t = *target;
  // Blindness on the attacker and binding on the target add up, so 20 and 10 give a 30 percent
  // miss. This kind of miss gives no counter, unlike the dodge below.
  if (UnityUtils::IsInRate(a.BuffValue(BuffType::致盲) + t.BuffValue(BuffType::束缚))) {
    combat_show::Word(t, DamageItemType::闪避, "闪避");
    return true;
  }
  int dodge = t.TrueDodge();
  if (GendersDiffer(a, t)) dodge += P(t, PassiveType::受到异性攻击增加闪避);
  // Hit counts a negative rating as 0: a negative hit or dodge never turns into a certain hit.
  if (UnityUtils::IsInRate(BattleManager::Hit(static_cast<float>(a.Hit()), static_cast<float>(dodge)))) {
    return false;
  }
  combat_show::Word(t, DamageItemType::闪避, "闪避");
  if (UnityUtils::IsInRate(P(t, PassiveType::闪避后攻击))) {
    const int counter = FanjiDamage(target, attacker);
    if (counter >= 1) {
      a.AddHp(-counter, nullptr);
      combat_show::Number(a, DamageItemType::伤害, counter);
      combat_show::Word(t, DamageItemType::反击, "反击");
    }
    CounterHeal(t);
  }
  return true;
}

// Works out the reactions without touching the target's HP, which DefSkill does from the result.
// Buffs on the attacker are the exception and are applied at once.
DefValue Battle::DefPassiveDamage(float damage, Ref<BattleRole> attacker, Ref<BattleRole> target,
                                  bool isCritical) {
  float reduce = 0;
  float back = 0;
  float heal = 0;
  bool block = false;
  int pull = 0;
  BattleRole& t = *target;
  // Reactions aimed at the attacker need its object; a dead or hidden attacker still takes them.
  const bool attackerThere = static_cast<bool>(attacker);
  for (const TriggerPassiveSkill& entry : t.DefSkills) {
    const DefSkillDetail* detail = SkillManager::Instance().DetailOf<DefSkillDetail>(entry.skillId);
    if (!detail || !UnityUtils::IsInRate(detail->Rate)) continue;
    const DefSkillParam* row = SkillManager::GetDefSkillParam(detail, entry.skillLv);
    if (!row) continue;
    const float value = static_cast<float>(row->Value);
    bool produced = false;
    switch (row->PassiveType) {
      case DefPassiveType::减少体魄百分比伤害:
        // Rounded up for each skill before summing: a Tipo of 45 at 10 percent takes off 5.
        reduce += std::ceil(static_cast<float>(t.Tipo() * row->Value) / 100.0f);
        produced = true;
        break;
      case DefPassiveType::攻击者中毒:
        if (attackerThere) attacker->AddBuff({BuffType::中毒, row->Value, row->Param, entry.skillId});
        break;
      case DefPassiveType::攻击者减少攻速:
        if (attackerThere) attacker->AddBuff({BuffType::减少攻速, row->Value, row->Param, entry.skillId});
        break;
      case DefPassiveType::攻击者受到自己伤害百分比:
        // Taken from the incoming damage before reductions, so 20 percent of 150 returns 30 even
        // if the hit is reduced or blocked.
        back += value * damage / 100.0f;
        produced = true;
        break;
      case DefPassiveType::攻击者魅惑:
        // Here Value is the chance and the strength is fixed at 100, while for poison and slowing
        // Value is the strength. Param is the duration in all three.
        if (attackerThere && UnityUtils::IsInRate(row->Value)) {
          attacker->AddBuff({BuffType::魅惑, 100, row->Param, entry.skillId});
        }
        break;
      case DefPassiveType::受到暴击恢复:
        if (isCritical && row->Value > 0 && !t.IsDead()) {
          heal += value * damage / 100.0f;
          produced = true;
        }
        break;
      case DefPassiveType::抵挡一次伤害:
        // A block does not end the loop, so the remaining skills still react to the hit.
        if (UnityUtils::IsInRate(row->Value)) block = true;
        break;
      // Value is the reach in hundredths, so 300 covers 3.0 units, and Param is the strength of
      // the strike in percent.
      case DefPassiveType::受到伤害将敌人拉近并反击:
        // Several pulls on one hit: the strongest one counts.
        if (attackerThere && DistanceSquared(*attacker, t) <= (value / 100.0f) * (value / 100.0f)) {
          pull = std::max(pull, CeilToInt(row->Param));
        }
        break;
    }
    if (produced || block || pull > 0) combat_show::SkillName(t, entry.skillId);
  }
  DefValue result;
  result.damage = std::max(0.0f, damage - reduce);
  result.fzDamage = back;
  result.recoverDamage = heal;
  result.noDamage = block;
  result.liuyunDamagePre = pull;
  return result;
}

int Battle::DefSkill(Ref<BattleRole> attacker, Ref<BattleRole> target, int damage, DamageType damageType,
                     bool isCircle) {
  if (!target) return 0;
  BattleRole& t = *target;
  const DefValue v = DefPassiveDamage(static_cast<float>(damage), attacker, target, isCircle);
  // An unblocked hit costs at least 1 however large the reductions; a block gives exactly 0.
  int d = v.noDamage ? 0 : std::max(1, CeilToInt(v.damage));
  // Without the attacker's object, what would land on it is skipped; the target's own side stands.
  const bool attackerThere = static_cast<bool>(attacker);

  if (v.liuyunDamagePre >= 1 && !t.IsDead() && attackerThere) {
    const int counter = LiuyunDamage(target, attacker, v.liuyunDamagePre);
    if (counter >= 1) LandCounter(t, *attacker, counter);
    // The pull happens even when the counter came to nothing.
    attacker->SetGrab(target, t.Pos());
  }
  if (v.recoverDamage > 0 && !t.IsDead()) {
    const int heal = CeilToInt(v.recoverDamage);
    combat_show::Number(t, DamageItemType::恢复, heal);
    t.AddHp(heal, nullptr);
  }
  // 反震 works on the damage before 转伤 takes its share: 30 returned plus 10 percent of 45 is 34.5,
  // so 35. After a block d is 0 and just the fzDamage part remains.
  const int back = CeilToInt(v.fzDamage + static_cast<float>(P(t, PassiveType::反震) * d) / 100.0f);
  if (back >= 1 && attackerThere) {
    combat_show::Number(*attacker, DamageItemType::伤害, back);
    attacker->AddHp(-back, nullptr);
  }
  const int transfer = P(t, PassiveType::转伤);
  if (d >= 1 && transfer >= 1) {
    // At 30 percent a hit of 45 passes 14 on and leaves 31. Rounding up means a hit of 1 passes on
    // whole. The share is deducted even if no attacker is there to take it.
    const int shared = CeilToInt(static_cast<float>(transfer * d) / 100.0f);
    if (attackerThere) {
      combat_show::Number(*attacker, DamageItemType::伤害, shared);
      attacker->AddHp(-shared, nullptr);
    }
    d -= shared;
  }
  if (d >= 1) {
    t.AddHp(-d, attacker);
    const DamageItemType type = damageType == DamageType::TrueDamage ? DamageItemType::真实伤害
                                : isCircle                           ? DamageItemType::暴击
                                                                     : DamageItemType::伤害;
    combat_show::Number(t, type, d);
  }
  return d;
}

void Battle::Treatment(Ref<BattleRole> healer, Ref<BattleRole> target) {
  if (Gone(target) || !healer) return;
  const int v = BattleManager::TreatmentValue(static_cast<float>(healer->Atk()));
  // The passive adds to the base: a value of 80 with 25 percent heals 100.
  const int heal = CeilToInt(static_cast<float>(v * P(*healer, PassiveType::医术伤害提高)) / 100.0f +
                             static_cast<float>(v));
  if (heal <= 0 || target->HasBuff(BuffType::重伤)) return;
  combat_show::Number(*target, DamageItemType::恢复, heal);
  target->AddHp(heal, nullptr);
  TreatmentEffect(healer, target);
}
