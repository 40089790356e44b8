/*
 * Turns the cast of a line skill into effects on the field. LineReleaseSkill checks the skill's
 * data and picks one motion by lineType; each motion chooses start points and targets, then calls
 * LineEffect, which creates, loads and records a single effect. Straight and circling casts also
 * join their effects in a shared-hit group when the skill hits a unit only once. The motions read
 * the level's parameters without testing them, so they must be reached through LineReleaseSkill.
 */
#include <cmath>

#include "battle/loop/Battle.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/skills/SkillRelease.h"
#include "battle/units/BattleRole.h"
#include "data/AnimationManager.h"
#include "data/FloatToInt.h"
#include "data/SkillManager.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"

namespace {

// The unit vector from one point to another; zero when they are closer than 0.00001.
engine::Vector3 UnitVector(engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length < 0.00001f) return {};
  return {d.x / length, d.y / length, d.z / length};
}

// The amount handed to each effect, before the effect applies the percentage once more.
int DamageArgument(const BattleRole& caster, const LineSkillParam& param, int damagePre) {
  return CeilToInt(ReleaseAmountOf(caster, param, damagePre).scaled);
}

// The side whose units the picking motions choose: the one a healing skill heals, else the one it
// harms.
TargetCamp PickCamp(const BattleRole& caster, const LineSkillDetail& detail) {
  return detail.DamageType == DamageType::RecoverDamage ? HealCamp(caster) : HarmCamp(caster);
}

// Motions other than the two straight lines deal normal damage, but a healing skill heals in every
// motion.
DamageType MotionDamageType(const LineSkillDetail& detail) {
  return detail.DamageType == DamageType::RecoverDamage ? DamageType::RecoverDamage
                                                        : DamageType::NormalDamage;
}

}  // namespace

SkillReleaseResult Battle::LineReleaseSkill(engine::Ref<BattleRole> battleRole, int skillId, int skillLv,
                                            bool ableFantan, int damagePre) {
  const auto* detail = SkillManager::Instance().DetailOf<LineSkillDetail>(skillId);
  // The one place where missing data is caught: no detail, no animation or no parameters for this
  // level gives an empty result. The motions below dereference the parameters and rely on this.
  if (!detail || detail->AnimationId <= 0 || !SkillManager::GetLineSkillParam(detail, skillLv)) return {};
  switch (detail->lineType) {
    case LineType::直线运动:
      return LineSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::围绕运动:
      return AroundSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::目标移动:
      return TargetSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::目标位置:
      return TargetPosSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::自身位置:
      return SelfPosSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::目标跟随:
      return TargetFollowSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::自身跟随:
      return SelfFollowSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
    case LineType::随机位置直线:
      return RandomLineSkillAnimation(battleRole, *detail, skillId, skillLv, ableFantan, damagePre);
  }
  // Reached only by a lineType that no case names; it counts as nothing cast.
  return {};
}

engine::Ref<BattleAnimation> Battle::LineEffect(const LineSkillDetail& detail, const std::string& key,
                                                engine::Ref<BattleRole> caster, int skillId, int skillLv,
                                                AnimationMoveType moveType, engine::Ref<BattleRole> target,
                                                engine::Vector3 from, engine::Vector3 direction, float angle,
                                                DamageType damageType, bool ableFantan, int damagePre,
                                                SkillReleaseResult& result) {
  engine::Ref<BattleAnimation> effect =
      CreateBattleAnimation(key, detail.AnimationId, caster, skillId, skillLv);
  // Nothing is loaded or added to the result then, and JoinOneDamageGroup accepts the null.
  if (!effect) return nullptr;
  const float lifeTime = SkillManager::LineAnimationDurationTime(&detail);
  // A following effect takes its place from the unit in every tick, so it has no speed of its own.
  const float speed = moveType == AnimationMoveType::跟随单位 ? 0.0f : static_cast<float>(detail.speed);
  // lineParam means a radius in hundredths only for circling, where 300 becomes 3 world units in
  // Load. Straight lines use the same field as their spread, so it must not be passed as a range
  // for them.
  const float range = moveType == AnimationMoveType::围绕单位 ? static_cast<float>(detail.lineParam) : 0.0f;
  const int damage = DamageArgument(*caster, *SkillManager::GetLineSkillParam(&detail, skillLv), damagePre);
  // The clip loops, so it does not run out before the life time does; the effect ends by the
  // clock, by its motion or by a collision hit.
  effect->Load(moveType, BattleAnimation::WrapMode::Loop, target, from, direction, speed, angle, range,
               lifeTime, damage, damageType, ableFantan, damagePre);
  // An effect that would live for ever ends with its caster at the latest.
  if (lifeTime >= static_cast<float>(Param::Infinity)) caster->AddBattleRoleAnimation(skillId, effect);
  result.battleAnimations.push_back(effect);
  return effect;
}

// ---- the straight lines (0 and 7) ----

namespace {

// The unit a straight line flies at: the current target, else a random unit of the side the caster
// fights; null when there is none.
engine::Ref<BattleRole> AimTarget(Battle& battle, BattleRole& caster) {
  // The current target comes first, even if it is of another side than HarmCamp gives. It may
  // still exist and yet count as disappeared, which is why the choice is tested once more before
  // it is used.
  engine::Ref<BattleRole> target = caster.HatedBattleRole();
  if (!target) target = battle.FindRandom(caster, HarmCamp(caster));
  if (UnityUtils::IsDisappear(target, true)) target = battle.FindRandom(caster, TargetCamp::敌方);
  return target;
}

}  // namespace

void Battle::JoinOneDamageGroup(const LineSkillDetail& detail, const std::string& key, int& group,
                                engine::Ref<BattleAnimation> battleAnimation) {
  // Other damage kinds keep their hits per effect and need no group. A null effect is passed over
  // here, so callers can hand on LineEffect's result directly.
  if (detail.animationDamageType != AnimationDamageType::仅一次 || !battleAnimation) return;
  // Opened with the cast's first effect, so a cast that creates none leaves no group behind.
  if (!Group(group)) group = OpenOneDamageGroup(key);
  Group(group)->AddMember(battleAnimation);
  // The effect needs the index to ask the group about earlier hits and to report its own.
  battleAnimation->SetGroup(group);
}

SkillReleaseResult Battle::LineSkillAnimation(engine::Ref<BattleRole> battleRole,
                                              const LineSkillDetail& detail, int skillId, int skillLv,
                                              bool ableFantan, int damagePre) {
  const engine::Ref<BattleRole> target = AimTarget(*this, *battleRole);
  // Without a unit to aim at there is no direction, so the cast fails before anything is created.
  if (!target) return {};
  const std::string key = UnityUtils::CreateRandomStr(10);
  int group = -1;
  const engine::Vector3 from = battleRole->Pos();
  // Taken once at the cast; the effects do not turn after the target. If caster and target stand
  // on the same point the direction is zero and the effects stay where they are.
  const engine::Vector3 direction = UnitVector(from, target->Pos());
  const int count = SkillManager::GetLineSkillParam(&detail, skillLv)->count;
  SkillReleaseResult result;
  result.releaseSuccess = true;
  // Captures the group index by reference, so the middle shot and the side shots end up in one
  // group and a unit crossed by several is hit once when the skill asks for that.
  auto fire = [&](engine::Vector3 d) {
    JoinOneDamageGroup(detail, key, group,
                       LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::方向移动,
                                  battleRole, from, d, 0, detail.DamageType, ableFantan, damagePre, result));
  };
  fire(direction);
  // The middle shot is already fired, so only the rest is asked for: a count of 5 gives 1 plus 4
  // spread about the z axis. A count of 0 or 1 still fires the middle one.
  if (count > 1) {
    const float spread = static_cast<float>(detail.lineParam);
    for (engine::Vector3 d :
         AnimationManager::GetLineMoveToDirection(direction, {0, 0, 1}, spread, count - 1)) {
      fire(d);
    }
  }
  return result;
}

SkillReleaseResult Battle::RandomLineSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                    const LineSkillDetail& detail, int skillId, int skillLv,
                                                    bool ableFantan, int damagePre) {
  const engine::Ref<BattleRole> target = AimTarget(*this, *battleRole);
  if (!target) return {};
  const std::string key = UnityUtils::CreateRandomStr(10);
  int group = -1;
  // At least one effect is fired even if the level's count is 0 or less.
  const int count = std::max(SkillManager::GetLineSkillParam(&detail, skillLv)->count, 1);
  SkillReleaseResult result;
  result.releaseSuccess = true;
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 from = RanodmEdgePosition();
    // Each effect has its own start on the edge, so its direction is worked out anew, though all
    // of them aim at the same unit.
    const engine::Vector3 direction = UnitVector(from, target->Pos());
    JoinOneDamageGroup(
        detail, key, group,
        LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::方向移动, battleRole, from,
                   direction, 0, detail.DamageType, ableFantan, damagePre, result));
  }
  return result;
}

engine::Vector3 Battle::RanodmEdgePosition() {
  // Cell indices to world units: a cell size of 1.5 and a range of -4 to 4 give edges at -6 and 6.
  const float lowX = _girdSize * static_cast<float>(_mapRangeX.first);
  const float highX = _girdSize * static_cast<float>(_mapRangeX.second);
  const float lowY = _girdSize * static_cast<float>(_mapRangeY.first);
  const float highY = _girdSize * static_cast<float>(_mapRangeY.second);
  // First a coin for the pair of edges, then one for the edge itself, so each edge has a quarter
  // of the chances however long it is. The other coordinate is spread along the edge.
  if (UnityUtils::IsInRate(50)) {
    const float y = UnityUtils::IsInRate(50) ? lowY : highY;
    return {UnityUtils::Range(lowX, highX), y, 0};
  }
  const float y = UnityUtils::Range(lowY, highY);
  return {UnityUtils::IsInRate(50) ? lowX : highX, y, 0};
}

// ---- circling (1) ----

SkillReleaseResult Battle::AroundSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                const LineSkillDetail& detail, int skillId, int skillLv,
                                                bool ableFantan, int damagePre) {
  const std::string key = UnityUtils::CreateRandomStr(10);
  int group = -1;
  const int count = SkillManager::GetLineSkillParam(&detail, skillLv)->count;
  // Load puts a circling effect on its orbit at once, so this point gives only the height and the
  // cell from which the first change of cell is counted.
  const engine::Vector3 from = battleRole->Pos();
  SkillReleaseResult result;
  result.releaseSuccess = true;
  // One effect per angle, all circling the caster; no target is needed, so the cast succeeds even
  // with no enemy about.
  for (int angle : AnimationManager::GetLineAroundToAngle(count)) {
    JoinOneDamageGroup(
        detail, key, group,
        LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::围绕单位, battleRole, from,
                   {}, static_cast<float>(angle), MotionDamageType(detail), ableFantan, damagePre, result));
  }
  return result;
}

// ---- units picked in range (2, 3, 5) ----

void Battle::FindOthersInRange(const BattleRole& caster, const LineSkillDetail& detail,
                               const engine::Ref<BattleRole>& hated, float range, int count,
                               std::vector<engine::Ref<BattleRole>>& out) {
  // Taken after the caller's own scratch list, so the two are different lists, and given back on
  // return. The hated unit is left out because the homing and following casts serve it separately;
  // with no hated unit nothing is left out.
  ScratchList ignore(*this);
  if (hated) ignore->push_back(hated);
  FindSeveral(caster, range, PickCamp(caster, detail), count, &*ignore, out);
}

bool Battle::HatedInRange(const BattleRole& caster, const LineSkillDetail& detail, float range) const {
  const engine::Ref<BattleRole> hated = caster.HatedBattleRole();
  // Also protects the reads of the unit below.
  if (UnityUtils::IsDisappear(hated, true)) return false;
  // A healing skill never follows or homes in on a unit it would not heal.
  if (detail.DamageType == DamageType::RecoverDamage && !PassesCamp(caster, *hated, PickCamp(caster, detail)))
    return false;
  return UnityUtils::InRange(caster.Pos(), hated->Pos(), range);
}

SkillReleaseResult Battle::TargetSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                const LineSkillDetail& detail, int skillId, int skillLv,
                                                bool ableFantan, int damagePre) {
  const std::string key = UnityUtils::CreateRandomStr(10);
  // Hundredths to world units: 450 becomes 4.5.
  const float range = static_cast<float>(detail.range) / 100.0f;
  int count = SkillManager::GetLineSkillParam(&detail, skillLv)->count;
  const engine::Vector3 from = battleRole->Pos();
  const engine::Ref<BattleRole> target = battleRole->HatedBattleRole();
  SkillReleaseResult result;
  result.releaseSuccess = true;
  // The hated unit is served first and uses up one of the count: with a count of 3, at most 2
  // others are looked for. If it is out of range, the full count goes to others.
  if (HatedInRange(*battleRole, detail, range)) {
    LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::目标移动, target, from, {}, 0,
               MotionDamageType(detail), ableFantan, damagePre, result);
    --count;
  }
  if (count <= 0) return result;
  ScratchList units(*this);
  // The hated unit is passed along even when it was out of range, so it cannot come back as one of
  // the others.
  FindOthersInRange(*battleRole, detail, target, range, count, *units);
  for (const engine::Ref<BattleRole>& unit : *units) {
    // Homing works out its direction from the unit's position in every tick, so the direction
    // given here does not steer the effect.
    LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::目标移动, unit, from, {1, 1, 1},
               0, MotionDamageType(detail), ableFantan, damagePre, result);
  }
  return result;
}

SkillReleaseResult Battle::TargetPosSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                   const LineSkillDetail& detail, int skillId, int skillLv,
                                                   bool ableFantan, int damagePre) {
  const std::string key = UnityUtils::CreateRandomStr(10);
  const int count = SkillManager::GetLineSkillParam(&detail, skillLv)->count;
  // Leaves before the search; the cast then counts as failed, unlike the homing and following
  // ones.
  if (count <= 0) return {};
  ScratchList units(*this);
  // The hated unit is on the ignore list and is not served separately here, so the effects go to
  // other units in range.
  FindOthersInRange(*battleRole, detail, battleRole->HatedBattleRole(),
                    static_cast<float>(detail.range) / 100.0f, count, *units);
  SkillReleaseResult result;
  for (const engine::Ref<BattleRole>& unit : *units) {
    // No unit is handed over: the effect stays where the unit stood at the cast, even if the unit
    // walks away.
    LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::固定位置, nullptr, unit->Pos(),
               {}, 0, MotionDamageType(detail), ableFantan, damagePre, result);
  }
  // Here the cast succeeds only if at least one effect was created. The homing and following casts
  // report success even when they find no unit.
  result.releaseSuccess = !result.battleAnimations.empty();
  return result;
}

SkillReleaseResult Battle::TargetFollowSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                      const LineSkillDetail& detail, int skillId, int skillLv,
                                                      bool ableFantan, int damagePre) {
  const std::string key = UnityUtils::CreateRandomStr(10);
  const float range = static_cast<float>(detail.range) / 100.0f;
  int count = SkillManager::GetLineSkillParam(&detail, skillLv)->count;
  const engine::Ref<BattleRole> target = battleRole->HatedBattleRole();
  SkillReleaseResult result;
  result.releaseSuccess = true;
  if (HatedInRange(*battleRole, detail, range)) {
    // Starts on the unit itself, as the first move would put it there anyway, and ends when that
    // unit disappears.
    LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::跟随单位, target, target->Pos(),
               {}, 0, MotionDamageType(detail), ableFantan, damagePre, result);
    // The hated unit counts as one of the targets; a count of 1 is used up here and the search
    // below is skipped.
    --count;
  }
  if (count <= 0) return result;
  ScratchList units(*this);
  FindOthersInRange(*battleRole, detail, target, range, count, *units);
  for (const engine::Ref<BattleRole>& unit : *units) {
    // Each effect is bound to its own unit and moves with it, so losing one unit ends only that
    // effect.
    LineEffect(detail, key, battleRole, skillId, skillLv, AnimationMoveType::跟随单位, unit, unit->Pos(), {},
               0, MotionDamageType(detail), ableFantan, damagePre, result);
  }
  return result;
}

// ---- on the caster (4, 6) ----

SkillReleaseResult Battle::SelfPosSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                 const LineSkillDetail& detail, int skillId, int skillLv,
                                                 bool ableFantan, int damagePre) {
  // The effects stay where the caster stood at the cast, even if it walks on.
  return CasterSkillAnimation(battleRole, detail, skillId, skillLv, ableFantan, damagePre,
                              AnimationMoveType::固定位置);
}

SkillReleaseResult Battle::SelfFollowSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                    const LineSkillDetail& detail, int skillId, int skillLv,
                                                    bool ableFantan, int damagePre) {
  // The effects move with the caster and end when it disappears.
  return CasterSkillAnimation(battleRole, detail, skillId, skillLv, ableFantan, damagePre,
                              AnimationMoveType::跟随单位);
}

SkillReleaseResult Battle::CasterSkillAnimation(engine::Ref<BattleRole> battleRole,
                                                const LineSkillDetail& detail, int skillId, int skillLv,
                                                bool ableFantan, int damagePre, AnimationMoveType moveType) {
  const std::string key = UnityUtils::CreateRandomStr(10);
  const int count = SkillManager::GetLineSkillParam(&detail, skillLv)->count;
  SkillReleaseResult result;
  result.releaseSuccess = true;
  // All effects start on the same point and overlap; a higher count means more damage passes, not
  // more area. With a count of 0 the cast still succeeds, without effects.
  for (int i = 0; i < count; ++i) {
    // The caster serves as both source and target, which lets the following motion track it; the
    // fixed motion makes no use of the target.
    LineEffect(detail, key, battleRole, skillId, skillLv, moveType, battleRole, battleRole->Pos(), {}, 0,
               MotionDamageType(detail), ableFantan, damagePre, result);
  }
  return result;
}
