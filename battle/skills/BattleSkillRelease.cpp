/*
 * Carries out a skill release: it picks a routine by the skill's kind, reads the parameter row for
 * the level, finds targets, applies damage, healing and buffs, and reports success together with
 * the effects it started. Control enters through ReleaseSkill, or through TouchSkill, which
 * releases a unit's on-hit skills one after another. Damage goes through SkillHit or
 * SkillHitDamage, after which ReflectSkill may call ReleaseSkill again with the struck unit as
 * caster. Releases therefore nest, and what one sets off can remove units, so the target loops
 * test every entry before using it. The damagePre percentage scales the damaging kinds, 100 being
 * full strength.
 */
#include <cmath>

#include "battle/combat/CallData.h"
#include "battle/loop/Battle.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/skills/SkillRelease.h"
#include "battle/units/BattleRole.h"
#include "battle/units/SkillBonusStat.h"
#include "data/FloatToInt.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/UnityUtils.h"

namespace {

// OnlyYi: a healer skill fires only for healers, any other only for non-healers.
bool HealerRuleHolds(const BattleRole& caster, bool onlyYi) {
  return onlyYi == (caster.AtkType() == AtkType::医术);
}

// The position form of the camp filter is absolute.
TargetCamp AbsoluteCamp(Camp camp) {
  return camp == Camp::我方 ? TargetCamp::我方 : TargetCamp::敌方;
}

}  // namespace

// ---- the entry point ----

SkillReleaseResult Battle::ReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                        bool ableFenxue, bool ableFantan, int damagePre) {
  if (!battleRole) return {};
  // The 封穴 buff stops only callers that pass ableFenxue. Timed, armed grab and reflected releases
  // pass true; TouchSkill passes false, so on-hit skills fire even under the buff.
  if (ableFenxue && battleRole->BuffValue(BuffType::封穴) > 0) return {};
  SkillReleaseResult result;
  switch (SkillManager::Instance().GetSkillType(skillId)) {
    case SkillType::Around:
      result = AroundReleaseSkill(battleRole, skillId, skillLv, ableFantan, damagePre);
      break;
    case SkillType::Line:
      result = LineReleaseSkill(battleRole, skillId, skillLv, ableFantan, damagePre);
      break;
    case SkillType::Call:
      result = CallReleaseSkill(battleRole, skillId, skillLv);
      break;
    case SkillType::Touch:
      result = TouchReleaseSkill(battleRole, skillId, skillLv, ableFantan, damagePre);
      break;
    case SkillType::Boom:
      result = BoomReleaseSkill(battleRole, skillId, skillLv, ableFantan, damagePre);
      break;
    case SkillType::Grab:
      result = GridReleaseSkill(battleRole, skillId, skillLv, ableFantan, damagePre);
      break;
    // Power, Invisible and Blink have no case here: FireTimeSkill arms them on the unit instead,
    // so asking for their release fails and shows no banner.
    default:
      return {};
  }
  // The release may have killed or removed its caster; the banner needs it still there.
  if (result.releaseSuccess && battleRole) {
    BattleView::Current().ShowSkill(*battleRole, SkillManager::Instance().SkillName(skillId));
  }
  return result;
}

// ---- the shared skill hit ----

int Battle::SkillHit(const engine::Ref<BattleRole>& caster, const engine::Ref<BattleRole>& target,
                     float amount, DamageType calculation, DamageType damageType) {
  // calculation decides how the number is worked out, while damageType is only handed on with the
  // hit. A calculation other than the two below leaves 0, and the hit still goes through
  // SkillHitDamage.
  int damage = 0;
  bool critical = false;
  if (calculation == DamageType::TrueDamage) {
    // True damage skips defence, stacking and the critical roll, and rounds up: 12.1 becomes 13.
    damage = CeilToInt(amount);
  } else if (calculation == DamageType::NormalDamage) {
    // Defence is taken off first and stacking applied to what is left, so the critical below
    // multiplies a number that already includes both.
    damage =
        StackingDamage(caster, target, static_cast<float>(DamageValue(amount, RelativeDef(caster, target))));
    // A caster that is gone cannot roll a critical, and the test comes first because the roll
    // reads the caster's passives.
    if (!UnityUtils::IsDisappear(caster, true) &&
        UnityUtils::IsInRate(caster->PassiveValue(PassiveType::技能暴击))) {
      // The multiplier is the caster's critical power less the target's critical defence: 2.0
      // against 0.5 turns 100 damage into 150.
      damage = CeilToInt((caster->CirclePower() - target->CirclePowerDef()) * static_cast<float>(damage));
      critical = true;
    }
  }
  return SkillHitDamage(caster, target, damage, damageType, critical);
}

// Takes a finished damage number, applies the target's skill reduction, lets DefSkill settle the
// hit, and heals the caster from what DefSkill returns. The boom release calls it directly with 0
// for damage types that carry no number.
int Battle::SkillHitDamage(const engine::Ref<BattleRole>& caster, const engine::Ref<BattleRole>& target,
                           int damage, DamageType damageType, bool critical) {
  const int reduction = target->PassiveValue(PassiveType::受到技能伤害减少);
  // The reduction is a percentage and is itself rounded up, in the target's favour: 7 damage at 15
  // percent loses 2, not 1, and leaves 5. The product is widened to 64 bits so that large damage
  // does not overflow.
  damage -= CeilToInt(static_cast<float>(static_cast<int64_t>(damage) * reduction) / 100.0f);
  const int dealt = DefSkill(caster, target, damage, damageType, critical);
  // A dead caster (a death boom) heals nothing, and shows no heal.
  if (dealt <= 0 || UnityUtils::IsDisappear(caster, false)) return dealt;
  // The two lifesteal passives add up before rounding: 170 dealt with 6 and 4 percent heals 17.
  // The base is the damage dealt after defences, not the damage sent in.
  const int lifesteal =
      caster->PassiveValue(PassiveType::技能吸血) + caster->PassiveValue(PassiveType::全能吸血);
  const int heal = CeilToInt(static_cast<float>(static_cast<int64_t>(dealt) * lifesteal) / 100.0f);
  if (heal > 0) {
    caster->AddHp(heal, nullptr);
    BattleView::Current().ShowDamageItem(caster->Pos(), DamageItemType::恢复, UnityUtils::DamageFormat(heal));
  }
  return dealt;
}

// Makes the struck unit release the same skill at the same level, with its 技能反弹 value as the
// damage percentage: 30 gives a release at 30 percent of that unit's own amount. Passing false for
// ableFantan keeps the reflection from being reflected in turn, which could otherwise go back and
// forth without end.
void Battle::ReflectSkill(const engine::Ref<BattleRole>& target, int skillId, int skillLv, bool ableFantan) {
  if (!ableFantan || !target) return;
  const int reflect = target->PassiveValue(PassiveType::技能反弹);
  if (reflect > 0) ReleaseSkill(target, skillId, skillLv, true, false, reflect);
}

// A unit under 重伤 receives no healing from here and shows no number. The number shown is the heal
// requested, so it does not tell how much HP was missing.
void Battle::HealTarget(const engine::Ref<BattleRole>& target, int heal,
                        const engine::Ref<BattleRole>& source) {
  if (heal <= 0 || target->BuffValue(BuffType::重伤) > 0) return;
  BattleView::Current().ShowDamageItem(target->Pos(), DamageItemType::恢复, UnityUtils::DamageFormat(heal));
  target->AddHp(heal, source);
}

// Skills without a buff can call this unconditionally: the type 无 or a time of 0 or less does
// nothing. A zero time therefore never means a lasting buff.
void Battle::AddSkillBuff(const engine::Ref<BattleRole>& target, BuffType buffType, int buffValue,
                          float buffTime, int skillId) {
  if (buffType == BuffType::无 || buffTime <= 0 || !target) return;
  target->AddBuff(Buff{buffType, buffValue, buffTime, skillId});
}

engine::Ref<BattleAnimation> Battle::PlayEffect(int animationId, engine::Ref<BattleRole> caster, int skillId,
                                                int skillLv, AnimationMoveType moveType,
                                                engine::Ref<BattleRole> target, engine::Vector3 from) {
  engine::Ref<BattleAnimation> effect = CreateBattleAnimation("", animationId, caster, skillId, skillLv);
  if (!effect) return nullptr;
  effect->Load(moveType, BattleAnimation::WrapMode::Once, target, from, {1, 1, 1}, 0, 0, 0, 0, 0,
               DamageType::NormalDamage, true, 100);
  return effect;
}

// ---- around ----

SkillReleaseResult Battle::AroundReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                              bool ableFantan, int damagePre) {
  const auto* detail = SkillManager::Instance().DetailOf<AroundSkillDetail>(skillId);
  const AroundSkillParam* param = SkillManager::GetAroundSkillParam(detail, skillLv);
  if (!detail || !param) return {};
  const float amount = ReleaseAmountOf(*battleRole, *param, damagePre).scaled;
  // Range is stored in hundredths: 250 reaches 2.5 units.
  const float range = static_cast<float>(detail->Range) / 100.0f;
  // A reflection inside the loop below can run another whole release while this list is still
  // being walked, so each call takes a list of its own.
  ScratchList targets(*this);
  if (detail->DamageType == DamageType::RecoverDamage) {
    FindAll(*battleRole, range, HealCamp(*battleRole), nullptr, *targets);
    for (const engine::Ref<BattleRole>& target : *targets) {
      if (!target) continue;
      // The buff that follows does not depend on the heal: it is laid even when the amount is 0 or
      // 重伤 blocks the healing.
      if (amount > 0) HealTarget(target, CeilToInt(amount), nullptr);
      AddSkillBuff(target, detail->Bufftype, param->BuffValue, param->BuffTime, skillId);
    }
  } else {
    FindAll(*battleRole, range, HarmCamp(*battleRole), nullptr, *targets);
    // Only TrueDamage keeps its own calculation; other damaging types are worked out as normal
    // damage but still reach the defences under their own type.
    const DamageType calculation =
        detail->DamageType == DamageType::TrueDamage ? DamageType::TrueDamage : DamageType::NormalDamage;
    for (const engine::Ref<BattleRole>& target : *targets) {
      // The list was filled before the first hit, so an entry may have been removed by an earlier
      // hit or reflection.
      if (!target) continue;
      SkillHit(battleRole, target, amount, calculation, detail->DamageType);
      AddSkillBuff(target, detail->Bufftype, param->BuffValue, param->BuffTime, skillId);
      ReflectSkill(target, skillId, skillLv, ableFantan);
    }
  }
  SkillReleaseResult result;
  result.releaseSuccess = true;
  if (detail->AnimationId > 0 && battleRole) {
    engine::Ref<BattleAnimation> effect =
        PlayEffect(detail->AnimationId, battleRole, skillId, skillLv, AnimationMoveType::跟随单位, battleRole,
                   battleRole->Pos());
    if (effect) result.battleAnimations.push_back(effect);
  }
  return result;
}

// ---- touch ----

SkillReleaseResult Battle::TouchReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                             bool ableFantan, int damagePre) {
  // A touch strikes whichever unit the caster currently targets. When it is a reflection, that is
  // the reflecting unit's own target, which need not be the unit that cast the skill first.
  const engine::Ref<BattleRole> target = battleRole->HatedBattleRole();
  if (UnityUtils::IsDisappear(target, true)) return {};
  const auto* detail = SkillManager::Instance().DetailOf<TouchSkillDetail>(skillId);
  const TouchSkillParam* param = SkillManager::GetTouchSkillParam(detail, skillLv);
  if (!detail || !param || !HealerRuleHolds(*battleRole, detail->OnlyYi)) return {};
  // The chance is rolled after the checks above, and a failed roll reports failure, so no banner
  // appears.
  if (!UnityUtils::IsInRate(detail->Rate)) return {};
  const float amount = ReleaseAmountOf(*battleRole, *param, damagePre).scaled;
  // A touch that carries no damage only lays its buff: a healer's, on the ally it heals, would
  // otherwise take the 1 HP every hit costs and set off the ally's defences against the healer.
  if (amount > 0) SkillHit(battleRole, target, amount, DamageType::NormalDamage, DamageType::NormalDamage);
  // The buff is looked up by skill and level rather than taken from the parameter row, and it is
  // laid whether or not the touch carried damage.
  if (std::optional<Buff> buff = SkillManager::Instance().GetBuff(skillId, skillLv)) {
    AddSkillBuff(target, buff->Bufftype, buff->BuffValue, buff->RemainingTime, buff->SkillId);
  }
  if (amount > 0) ReflectSkill(target, skillId, skillLv, ableFantan);
  SkillReleaseResult result;
  result.releaseSuccess = true;
  return result;
}

// ---- boom ----

SkillReleaseResult Battle::BoomReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                            bool ableFantan, int damagePre) {
  const auto* detail = SkillManager::Instance().DetailOf<BoomSKillDetail>(skillId);
  const BoomSkillParam* param = SkillManager::GetBoomSkillParam(detail, skillLv);
  if (!detail || !param || !HealerRuleHolds(*battleRole, detail->OnlyYi)) return {};
  // A boom is centred on its caster unless it is the chance kind, which must win its roll and then
  // centres on the caster's current target.
  engine::Ref<BattleRole> centre = battleRole;
  if (detail->BoomType == BoomType::概率) {
    if (!UnityUtils::IsInRate(detail->Rate)) return {};
    centre = battleRole->HatedBattleRole();
    if (UnityUtils::IsDisappear(centre, true)) return {};
  }
  const float range = static_cast<float>(detail->Range) / 100.0f;
  const ReleaseAmount amount = ReleaseAmountOf(*battleRole, *param, damagePre);
  // The centre is never hit: the boom hits the units around it.
  ScratchList ignore(*this);
  ignore->push_back(centre);
  // The position is copied before any hit, because the search and the effect both need it and the
  // hits may remove the centre unit.
  const engine::Vector3 at = centre->Pos();
  ScratchList targets(*this);
  if (detail->DamageType == DamageType::RecoverDamage) {
    // Charm swaps sides: a charmed 我方 caster heals 敌方 units here, and in the harming branch below
    // it strikes 我方 units.
    const Camp camp = battleRole->IsMeihuo() ? battleRole->OppoCamp() : battleRole->Camp();
    FindAll(at, range, AbsoluteCamp(camp), &*ignore, false, *targets);
    for (const engine::Ref<BattleRole>& target : *targets) {
      if (!target) continue;
      // The heal is not scaled by the percentage.
      if (amount.base > 0) HealTarget(target, CeilToInt(amount.base), battleRole);
      AddSkillBuff(target, detail->BuffType, param->BuffValue, param->BuffTime, skillId);
    }
  } else {
    const Camp camp = battleRole->IsMeihuo() ? battleRole->Camp() : battleRole->OppoCamp();
    FindAll(at, range, AbsoluteCamp(camp), &*ignore, false, *targets);
    for (const engine::Ref<BattleRole>& target : *targets) {
      if (!target) continue;
      if (detail->DamageType == DamageType::TrueDamage || detail->DamageType == DamageType::NormalDamage) {
        SkillHit(battleRole, target, amount.scaled, detail->DamageType, detail->DamageType);
      } else {
        // Other damage types strike for 0 but still pass through the defences, and the buff and
        // reflection that follow still apply.
        SkillHitDamage(battleRole, target, 0, detail->DamageType, false);
      }
      AddSkillBuff(target, detail->BuffType, param->BuffValue, param->BuffTime, skillId);
      ReflectSkill(target, skillId, skillLv, ableFantan);
    }
  }
  SkillReleaseResult result;
  result.releaseSuccess = true;
  if (detail->AnimationId > 0 && centre) {
    engine::Log("播放动画");
    engine::Ref<BattleAnimation> effect = PlayEffect(detail->AnimationId, battleRole, skillId, skillLv,
                                                     AnimationMoveType::固定位置, centre, at);
    if (effect) result.battleAnimations.push_back(effect);
  }
  return result;
}

// ---- grab ----

SkillReleaseResult Battle::GridReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                            bool ableFantan, int damagePre) {
  const auto* detail = SkillManager::Instance().DetailOf<GrabSkillDetail>(skillId);
  const GrabSkillParam* param = SkillManager::GetGrabSkillParam(detail, skillLv);
  if (!detail || !param) return {};
  // A charmed caster pulls a unit of its own side instead of an enemy.
  const bool charmed = battleRole->IsMeihuo();
  const engine::Ref<BattleRole> target =
      FindOne(*battleRole, param->Range, charmed ? TargetCamp::我方 : TargetCamp::敌方, charmed);
  SkillReleaseResult result;
  // Finding nobody still counts as a successful release. A caller that must not waste the grab has
  // to look for a target first, as GrabUpdate does.
  result.releaseSuccess = true;
  if (!target) return result;
  // The pull is only recorded here; the target's RefreshDisplacement moves it over the following
  // frames.
  target->SetGrab(battleRole, battleRole->Pos());
  int amount = param->Damage;
  if (param->DamageBonusPre > 0) {
    if (param->DamageBonusType == DamageBonusType::等级) {
      // The level bonus is a percentage of the caster's level: 50 at level 30 adds 15.
      amount += CeilToInt(static_cast<float>(param->DamageBonusPre * battleRole->Lv()) / 100.0f);
    } else {
      const int64_t stat = BonusStat(*battleRole, param->DamageBonusType);
      // With base damage 100, a stat of 350 and a bonus of 20 percent, this adds 70 and makes 170.
      amount += CeilToInt(static_cast<float>(stat * param->DamageBonusPre) / 100.0f);
    }
  }
  // The release percentage covers base and bonus together: 170 at 50 percent becomes 85. Defence
  // and the critical roll come afterwards, in SkillHit.
  const int scaled = CeilToInt(static_cast<float>(static_cast<int64_t>(damagePre) * amount) / 100.0f);
  SkillHit(battleRole, target, static_cast<float>(scaled), DamageType::NormalDamage,
           DamageType::NormalDamage);
  if (detail->AnimationId > 0) {
    engine::Ref<BattleAnimation> effect = PlayEffect(detail->AnimationId, battleRole, skillId, skillLv,
                                                     AnimationMoveType::跟随单位, target, target->Pos());
    if (effect) result.battleAnimations.push_back(effect);
  }
  ReflectSkill(target, skillId, skillLv, ableFantan);
  return result;
}

// ---- call ----

SkillReleaseResult Battle::CallReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv) {
  // A summon cannot summon, which keeps one call from growing into a chain.
  if (battleRole->RoleType() == BattleRoleType::召唤物) return {};
  const CallSkillParam* param =
      SkillManager::GetCallSkillParam(SkillManager::Instance().DetailOf<CallSkillDetail>(skillId), skillLv);
  if (!param) return {};
  // A clone skill copies the caster's own role and ignores the role in the parameter row.
  const int roleId = param->IsFenshen ? battleRole->RoleId() : param->RoleId;
  const int existing = battleRole->CallCount(skillId);
  // A full set is reported as failure. A timed call therefore stays due and brings a new summon as
  // soon as there is room again.
  if (existing >= param->MaxCount) return {};
  // Only the free places are filled: with 3 per cast, a limit of 5 and 4 already present, 1
  // appears.
  const int count = std::min(param->Count, param->MaxCount - existing);
  for (int i = 0; i < count && battleRole; ++i) {
    const engine::Vector3 pos = AroundRandomPosition(battleRole->Pos(), 1);
    engine::Ref<BattleRole> summon;
    if (battleRole->Camp() == Camp::敌方) {
      EnemyQueueData data;
      data.roleId = roleId;
      data.RoleType = BattleRoleType::召唤物;
      // Without a role record the summon keeps the default stats of EnemyQueueData.
      if (const RoleData* role = RoleManager::Instance().RoleData(roleId)) {
        data.hp = role->hp;
        data.atk = role->atk;
        data.def = role->def;
        data.speed = role->speed;
        data.hit = role->hit;
        data.dodge = role->dodge;
        data.circle = role->circle;
        data.circleDef = role->circleDef;
      }
      summon = CreateEnemy(data, pos);
    } else {
      summon = CreateActor(roleId, battleRole->Lv(), BattleRoleType::召唤物, pos, nullptr);
      if (summon) _actors.push_back(summon);
    }
    if (!summon) continue;
    // Both sides go through the same inheritance step, which ties the summon to its caster and
    // skill and gives it its share of stats and its duration.
    summon->InheritCall(
        CallData{skillId, battleRole, roleId, param->InheritValue, param->DurationTime, param->IsFenshen});
    BattleView::Current().ShowDamageItem(summon->Pos(), DamageItemType::援助, "援助");
  }
  SkillReleaseResult result;
  result.releaseSuccess = true;
  return result;
}

// Picks a random point in a square around pos, cut to the map, and keeps pos.z. A pos outside the
// map on one axis by more than range lands on that edge, since both ends clamp to it.
engine::Vector3 Battle::AroundRandomPosition(engine::Vector3 pos, float range) {
  const float lowX = _girdSize * static_cast<float>(_mapRangeX.first);
  const float highX = _girdSize * static_cast<float>(_mapRangeX.second);
  // The map ranges count cells and are turned into positions here. The first 11 rows are kept
  // free, so the Y range must span at least 11 rows: std::clamp requires a low bound no higher
  // than the high one.
  const float lowY = _girdSize * static_cast<float>(_mapRangeY.first + 11);
  const float highY = _girdSize * static_cast<float>(_mapRangeY.second);
  engine::Random& random = engine::GameRandom();
  // With pos.x 9.5, a range of 1 and a right edge at 10, x is drawn between 8.5 and 10.
  const float x =
      random.Range(std::clamp(pos.x - range, lowX, highX), std::clamp(pos.x + range, lowX, highX));
  const float y =
      random.Range(std::clamp(pos.y - range, lowY, highY), std::clamp(pos.y + range, lowY, highY));
  return {x, y, pos.z};
}

// ---- on-hit skills granted by passives ----

void Battle::TouchSkill(engine::Ref<BattleRole> battleRole) {
  if (UnityUtils::IsDisappear(battleRole, true) || battleRole->TouchSkillIds().empty()) return;
  // By index, and the caster tested each time: a release never refiles its caster's skills, but
  // what it sets off may remove the caster.
  for (size_t i = 0; battleRole && i < battleRole->TouchSkillIds().size(); ++i) {
    const int skillId = battleRole->TouchSkillIds()[i];
    if (!SkillManager::Instance().IsTouch(skillId)) continue;
    // On-hit skills are released at level 1 and full strength, and the target may reflect them.
    const SkillReleaseResult result = ReleaseSkill(battleRole, skillId, 1, false, true, 100);
    // The effects are filed on the caster under the skill's id, so ClearBattleRoleAnimation can
    // end them later.
    for (const engine::Ref<BattleAnimation>& effect : result.battleAnimations) {
      battleRole->AddBattleRoleAnimation(skillId, effect);
    }
  }
}
