/*
 * Casts line skills in each of the eight motions and checks the effects that come back: how many
 * there are, where they stand, how they are turned, whom they track and what damage they carry. A
 * test sets up the caster and usually its hated target, builds a detail with Line, and hands it to
 * Release, which finds the matching Battle method through MotionOf. A few tests call ReleaseSkill
 * with a skill id instead, so that the choice of motion and the picking of units are exercised
 * together. The caster must be assigned before the first release, because Release reads it from
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/support/SkillFixture.h"
#include "foundation/Param.h"

namespace battle_test {
namespace {

// A line detail of 10 true damage a hit, 5 s, on skill 938's damage rules (仅一次).
LineSkillDetail Line(LineType lineType, int count, int lineParam = 0,
                     DamageType damageType = DamageType::TrueDamage) {
  LineSkillDetail detail;
  detail.AnimationId = 1;
  detail.DamageType = damageType;
  // In hundredths of a unit: 300 reaches 3, so a foe at distance 1 is in range and one moved to
  // distance 4 is not.
  detail.range = 300;
  detail.lineType = lineType;
  // Its meaning depends on the motion: the straight line reads it as degrees between neighbouring
  // effects, the circle as its radius in hundredths of a unit.
  detail.lineParam = lineParam;
  detail.animationDamageType = AnimationDamageType::仅一次;
  detail.animationDurationType = AnimationDurationType::持续时间;
  // Tenths of a second: 50 gives an effect a life of 5.0 s, but only under the timed duration
  // kind.
  detail.durationTime = 50;
  detail.speed = 3;
  // The first value is the number of effects asked for, the second the 10 damage a hit before the
  // cast's percentage is applied.
  detail.Param1 = {count, 10, DamageBonusType::攻击力, 0, 0, 0};
  return detail;
}

using Motion = SkillReleaseResult (Battle::*)(engine::Ref<BattleRole>, const LineSkillDetail&, int, int, bool,
                                              int);

// The eight motions share one signature, so a single member pointer type can stand for any of
// them. Release calls through the result at once, so a detail must carry one of the line types
// listed here; a new type needs its case before a test can use it.
Motion MotionOf(LineType lineType) {
  switch (lineType) {
    case LineType::直线运动:
      return &Battle::LineSkillAnimation;
    case LineType::围绕运动:
      return &Battle::AroundSkillAnimation;
    case LineType::目标移动:
      return &Battle::TargetSkillAnimation;
    case LineType::目标位置:
      return &Battle::TargetPosSkillAnimation;
    case LineType::自身位置:
      return &Battle::SelfPosSkillAnimation;
    case LineType::目标跟随:
      return &Battle::TargetFollowSkillAnimation;
    case LineType::自身跟随:
      return &Battle::SelfFollowSkillAnimation;
    case LineType::随机位置直线:
      return &Battle::RandomLineSkillAnimation;
  }
  return nullptr;
}

// Adds to the skill fixture one caster per test and a direct way into the motion methods, so a
// test can vary a single field of the detail without needing a skill of its own for it.
class LineSkillTest : public SkillTest {
 protected:
  // Whatever the motion, the cast is made as skill 938 at level 1, so effects filed with the
  // caster are found under 938. damagePre is a percentage: 100 is an ordinary cast, 50 stands for
  // a reflected one.
  SkillReleaseResult Release(const LineSkillDetail& detail, int damagePre = 100) {
    return (battle().*MotionOf(detail.lineType))(caster, detail, 938, 1, true, damagePre);
  }
  // Keeps the order of release and rounds to whole degrees, so that the lists can be compared
  // exactly without float noise.
  std::vector<float> RotationAngles(const SkillReleaseResult& result) {
    std::vector<float> angles;
    for (const auto& effect : result.battleAnimations) angles.push_back(std::round(effect->RotationAngle()));
    return angles;
  }

  // Held by the fixture rather than passed around; each test assigns it before it releases
  // anything.
  engine::Ref<BattleRole> caster;
};

// The target lies along +x, so the first effect points at 0 degrees. The others alternate sides
// with a growing offset: +20, -20 (stored as 340), +40, -40 (stored as 320).
TEST_F(LineSkillTest, AStraightLineFansItsExtraEffectsBothWays) {
  caster = Ally({0, 0, 0});
  caster->SetHatedBattleRole(Foe({1, 0, 0}));
  const SkillReleaseResult five = Release(Line(LineType::直线运动, 5, 20));
  EXPECT_TRUE(five.releaseSuccess);
  EXPECT_EQ(RotationAngles(five), (std::vector<float>{0, 20, 340, 40, 320}));
  // No spread given: 20 degrees.
  EXPECT_EQ(RotationAngles(Release(Line(LineType::直线运动, 2, 0))), (std::vector<float>{0, 20}));
  // The middle effect is released even for a count of 0, so a straight line that succeeds has at
  // least one effect.
  for (int count : {0, 1}) {
    const SkillReleaseResult one = Release(Line(LineType::直线运动, count));
    EXPECT_EQ(one.battleAnimations.size(), 1u) << count;
    EXPECT_EQ(one.battleAnimations[0]->GetAnimationMoveType(), AnimationMoveType::方向移动);
    EXPECT_EQ(one.battleAnimations[0]->GetDamageType(), DamageType::TrueDamage);
  }
}

// With no enemy on the field both straight motions fail, and the empty container shows that a
// failed cast leaves no effect behind.
TEST_F(LineSkillTest, AStraightLineNeedsSomeoneToAimAt) {
  caster = Ally({0, 0, 0});
  EXPECT_FALSE(Release(Line(LineType::直线运动, 3)).releaseSuccess);
  EXPECT_FALSE(Release(Line(LineType::随机位置直线, 3)).releaseSuccess);
  EXPECT_EQ(battle().AnimationTransform()->childCount(), 0);
  // With nobody targeted, a random enemy is aimed at.
  Foe({0, 2, 0});
  // The foe is the only enemy, so the random choice has one outcome: straight up from the caster,
  // 90 degrees.
  const SkillReleaseResult aimed = Release(Line(LineType::直线运动, 1));
  ASSERT_TRUE(aimed.releaseSuccess);
  EXPECT_EQ(RotationAngles(aimed), (std::vector<float>{90}));
}

// Effects start at 0 degrees and are 360 / count apart, here 120. A lineParam of 100 is a radius
// of 1, which is why the expected positions are the bare cosine and sine.
TEST_F(LineSkillTest, ACircleSpreadsItsEffectsEvenlyAroundTheCaster) {
  caster = Ally({0, 0, 0});
  const SkillReleaseResult three = Release(Line(LineType::围绕运动, 3, 100));
  ASSERT_EQ(three.battleAnimations.size(), 3u);
  const float angles[] = {0, 120, 240};
  for (size_t i = 0; i < 3; ++i) {
    const auto& effect = three.battleAnimations[i];
    EXPECT_FLOAT_EQ(effect->Angle(), angles[i]);
    const engine::Vector3 pos = effect->owner().position();
    EXPECT_NEAR(pos.x, std::cos(angles[i] * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(pos.y, std::sin(angles[i] * 3.14159265f / 180), 1e-4);
    EXPECT_EQ(effect->TargetBattleRole(), caster);
  }
  // The step is cut to whole degrees: 360 / 7 = 51.4 becomes 51, so the last effect is at 6 x 51 =
  // 306 and the gap back to the first is 54 degrees.
  const SkillReleaseResult seven = Release(Line(LineType::围绕运动, 7, 100));
  std::vector<float> sevenAngles;
  for (const auto& effect : seven.battleAnimations) sevenAngles.push_back(effect->Angle());
  EXPECT_EQ(sevenAngles, (std::vector<float>{0, 51, 102, 153, 204, 255, 306}));
  // Unlike the straight line, a circle of 0 releases nothing and still reports success, so success
  // alone does not mean there is a first effect to read.
  const SkillReleaseResult none = Release(Line(LineType::围绕运动, 0, 100));
  EXPECT_TRUE(none.releaseSuccess);
  EXPECT_TRUE(none.battleAnimations.empty());
}

// Both foes are 1 away, so range does not separate them; the hated one has to come first because
// it is the target.
TEST_F(LineSkillTest, HomingEffectsGoToTheTargetInRangeFirstThenToOthers) {
  caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> target = Foe({0, 1, 0});
  engine::Ref<BattleRole> other = Foe({1, 0, 0});
  caster->SetHatedBattleRole(target);
  const SkillReleaseResult result = Release(Line(LineType::目标移动, 2));
  ASSERT_EQ(result.battleAnimations.size(), 2u);
  EXPECT_EQ(result.battleAnimations[0]->TargetBattleRole(), target);
  EXPECT_EQ(result.battleAnimations[1]->TargetBattleRole(), other);

  // A target out of range leaves the whole count to the others in range.
  Place(target, {0, 4, 0});
  // Gives the pool a second foe in reach, so the count of 2 can be met without the target, which
  // now stands at 4.
  Foe({-1, 0, 0});
  const SkillReleaseResult away = Release(Line(LineType::目标移动, 2));
  ASSERT_EQ(away.battleAnimations.size(), 2u);
  for (const auto& effect : away.battleAnimations) EXPECT_NE(effect->TargetBattleRole(), target);
  EXPECT_TRUE(Release(Line(LineType::目标移动, 0)).releaseSuccess);
}

// The hated target is taken out of the pool before units are picked. When it is the only enemy the
// pool is empty and the cast fails.
TEST_F(LineSkillTest, PlacedEffectsNeverStandOnTheCurrentTarget) {
  caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> target = Foe({0, 1, 0});
  caster->SetHatedBattleRole(target);
  const SkillReleaseResult alone = Release(Line(LineType::目标位置, 3));
  EXPECT_FALSE(alone.releaseSuccess);
  EXPECT_TRUE(alone.battleAnimations.empty());
  engine::Ref<BattleRole> other = Foe({1, 1, 0});
  // Three are asked for but only one unit is left to stand on. The count is an upper limit: a unit
  // does not get a second effect to make up the number.
  const SkillReleaseResult placed = Release(Line(LineType::目标位置, 3));
  ASSERT_TRUE(placed.releaseSuccess);
  ASSERT_EQ(placed.battleAnimations.size(), 1u);
  EXPECT_EQ(placed.battleAnimations[0]->owner().position(), other->Pos());
  // The effect marks a spot and keeps no unit, so it does not move along if the unit walks away.
  EXPECT_FALSE(placed.battleAnimations[0]->TargetBattleRole());
  // A count of 0 is a failure here, while the circling, homing and self-following motions report
  // success for it.
  EXPECT_FALSE(Release(Line(LineType::目标位置, 0)).releaseSuccess);
}

TEST_F(LineSkillTest, FollowingEffectsStickToTheirUnits) {
  caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> target = Foe({0, 1, 0});
  caster->SetHatedBattleRole(target);
  const SkillReleaseResult followers = Release(Line(LineType::目标跟随, 1));
  ASSERT_EQ(followers.battleAnimations.size(), 1u);
  EXPECT_EQ(followers.battleAnimations[0]->TargetBattleRole(), target);
  EXPECT_EQ(followers.battleAnimations[0]->owner().position(), target->Pos());

  // Both effects attach to the caster, so here the count is not limited by the number of units
  // around.
  const SkillReleaseResult own = Release(Line(LineType::自身跟随, 2));
  ASSERT_EQ(own.battleAnimations.size(), 2u);
  for (const auto& effect : own.battleAnimations) {
    EXPECT_EQ(effect->TargetBattleRole(), caster);
    EXPECT_EQ(effect->GetAnimationMoveType(), AnimationMoveType::跟随单位);
  }
  const SkillReleaseResult placed = Release(Line(LineType::自身位置, 2));
  ASSERT_EQ(placed.battleAnimations.size(), 2u);
  EXPECT_EQ(placed.battleAnimations[1]->GetAnimationMoveType(), AnimationMoveType::固定位置);
  EXPECT_TRUE(Release(Line(LineType::自身跟随, 0)).releaseSuccess);
}

// The target stands off centre, so a line aimed at the middle of the field instead of at the
// target would miss the expected angle.
TEST_F(LineSkillTest, RandomLinesComeFromTheFieldsEdgeTowardTheTarget) {
  caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> target = Foe({0.5f, 1, 0});
  caster->SetHatedBattleRole(target);
  const SkillReleaseResult result = Release(Line(LineType::随机位置直线, 6));
  ASSERT_EQ(result.battleAnimations.size(), 6u);
  for (const auto& effect : result.battleAnimations) {
    const engine::Vector3 from = effect->owner().position();
    // The border is at x = 2.4 or -2.4 and y = 5 or -5. One coordinate on it is enough, as the
    // other may lie anywhere along that side.
    const bool onEdge =
        std::fabs(std::fabs(from.x) - 2.4f) < 1e-4f || std::fabs(std::fabs(from.y) - 5) < 1e-4f;
    EXPECT_TRUE(onEdge) << from.x << ", " << from.y;
    const float toTarget = UnityUtils::VectorRotationAngle(from, target->Pos());
    // Effects keep their angle below 360, so a helper angle of, say, 365 has to be folded to 5
    // before the two are compared.
    EXPECT_NEAR(effect->RotationAngle(), toTarget >= 360 ? toTarget - 360 : toTarget, 1e-3);
  }
}

// Effects of one cast that may hit a unit only once between them carry the same group number, 0 or
// above; the other motions leave it at -1.
TEST_F(LineSkillTest, OnlyTheStraightAndCirclingMotionsShareOneHitPerCast) {
  caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({1, 0, 0});
  caster->SetHatedBattleRole(foe);
  for (LineType shared : {LineType::直线运动, LineType::围绕运动, LineType::随机位置直线}) {
    const SkillReleaseResult result = Release(Line(shared, 2, 100));
    ASSERT_FALSE(result.battleAnimations.empty());
    const std::string& key = result.battleAnimations[0]->BattleAnimationId();
    EXPECT_EQ(key.size(), 10u);
    // The key is new with this cast and nothing has been hit under it, so the foe can still take
    // its one damage.
    EXPECT_TRUE(battle().AbleOneDamage(key, *foe));
    EXPECT_GE(result.battleAnimations[0]->Group(), 0) << static_cast<int>(shared);
    EXPECT_EQ(result.battleAnimations[1]->Group(), result.battleAnimations[0]->Group());
  }
  // 目标位置 is left out of this list: the hated foe is the only enemy, so that motion would place
  // nothing and the check for an empty result would stop the test.
  for (LineType alone : {LineType::目标移动, LineType::自身位置, LineType::目标跟随, LineType::自身跟随}) {
    const SkillReleaseResult result = Release(Line(alone, 1));
    ASSERT_FALSE(result.battleAnimations.empty());
    EXPECT_EQ(result.battleAnimations[0]->Group(), -1) << static_cast<int>(alone);
  }
}

// The percentage is applied twice and rounded up after each step, so 50 percent of 10 goes to 5,
// then 2.5, then 3. At 100 neither step changes the value.
TEST_F(LineSkillTest, AReflectedCastDealsAboutTheSquareOfItsPercentage) {
  caster = Ally({0, 0, 0});
  // ceil(ceil(10 x 50 / 100) x 50 / 100) = 3 a hit; an ordinary cast 10.
  EXPECT_EQ(Release(Line(LineType::自身位置, 1), 50).battleAnimations.at(0)->Damage(), 3);
  EXPECT_EQ(Release(Line(LineType::自身位置, 1), 100).battleAnimations.at(0)->Damage(), 10);
}

TEST_F(LineSkillTest, AHealingLineHealsInEveryMotion) {
  caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({1, 0, 0});
  caster->SetHatedBattleRole(foe);
  for (LineType motion :
       {LineType::直线运动, LineType::围绕运动, LineType::目标移动, LineType::目标位置, LineType::自身位置,
        LineType::目标跟随, LineType::自身跟随, LineType::随机位置直线}) {
    // A healing cast looks for units on the caster's own side, so even 目标位置, which skips the hated
    // unit, can use the caster. A damaging cast in this setup would place nothing.
    const SkillReleaseResult heal = Release(Line(motion, 1, 100, DamageType::RecoverDamage));
    ASSERT_FALSE(heal.battleAnimations.empty()) << static_cast<int>(motion);
    EXPECT_EQ(heal.battleAnimations[0]->GetDamageType(), DamageType::RecoverDamage)
        << static_cast<int>(motion);
  }
  // True damage stays true only on the straight lines.
  EXPECT_EQ(Release(Line(LineType::自身位置, 1)).battleAnimations[0]->GetDamageType(),
            DamageType::NormalDamage);
}

// Skills 942-944 heal 10 a pass with two effects within 3: ceil(ceil(10 x 100 / 100) x 100 / 100).
TEST_F(LineSkillTest, AHealingLinePicksItsUnitsAmongTheCastersAllies) {
  caster = Ally({0, 0, 0});
  const engine::Ref<BattleRole> ally = Ally({1, 0, 0});
  const engine::Ref<BattleRole> foe = Foe({0, 1, 0});
  // Plays no part until the caster is charmed. It stands in an earlier column than the caster, so
  // its absence from the first picks shows that side is checked before scan order counts.
  const engine::Ref<BattleRole> otherFoe = Foe({-1, 0, 0});
  caster->SetHatedBattleRole(foe);
  auto cast = [&](int skillId) { return battle().ReleaseSkill(caster, skillId, 1, true, true, 100); };
  // The hated enemy is passed over; the caster's side in reach is the caster and the ally, both
  // taken in scan order (columns first) as they are no more than the count.
  for (const int skillId : {942, 944}) {
    const SkillReleaseResult picked = cast(skillId);
    ASSERT_EQ(picked.battleAnimations.size(), 2u) << skillId;
    EXPECT_EQ(picked.battleAnimations[0]->TargetBattleRole(), caster) << skillId;
    EXPECT_EQ(picked.battleAnimations[1]->TargetBattleRole(), ally) << skillId;
    for (const auto& effect : picked.battleAnimations) {
      EXPECT_EQ(effect->GetDamageType(), DamageType::RecoverDamage) << skillId;
      EXPECT_EQ(effect->Damage(), 10) << skillId;
    }
  }
  // This skill places its effects instead of attaching them, so the picked units are recognised by
  // position.
  const SkillReleaseResult placed = cast(943);
  ASSERT_EQ(placed.battleAnimations.size(), 2u);
  EXPECT_EQ(placed.battleAnimations[0]->owner().position(), caster->Pos());
  EXPECT_EQ(placed.battleAnimations[1]->owner().position(), ally->Pos());

  // A charmed caster heals the other side, so it picks among the enemies, the hated one left out.
  caster->AddBuff({BuffType::魅惑, 100, 5, 61});
  // Two effects are asked for, but with the hated foe left out only one enemy remains, so one is
  // placed.
  const SkillReleaseResult charmed = cast(943);
  ASSERT_EQ(charmed.battleAnimations.size(), 1u);
  EXPECT_EQ(charmed.battleAnimations[0]->owner().position(), otherFoe->Pos());
}

TEST_F(LineSkillTest, AHealingLineFollowsAHealersPatientFirst) {
  caster = Ally({0, 0, 0}, kHealer);
  const engine::Ref<BattleRole> patient = Ally({1, 0, 0});
  Foe({0, 1, 0});
  // The patient is wounded before it is made the target, and the assertion below confirms that the
  // healer really holds an ally as its target before the cast relies on it.
  patient->AddHp(-10, nullptr);
  caster->SetHatedBattleRole(patient);
  ASSERT_EQ(caster->HatedBattleRole(), patient);
  // The patient first; the one left of the count goes to the other unit of its side, the caster.
  const SkillReleaseResult followers = battle().ReleaseSkill(caster, 944, 1, true, true, 100);
  ASSERT_EQ(followers.battleAnimations.size(), 2u);
  // By scan order the caster, in column 0, would come before the patient in column 1; being the
  // current target is what puts the patient first.
  EXPECT_EQ(followers.battleAnimations[0]->TargetBattleRole(), patient);
  EXPECT_EQ(followers.battleAnimations[1]->TargetBattleRole(), caster);
}

TEST_F(LineSkillTest, LifeTimesFollowTheDurationKindAndEndlessOnesEndWithTheirCaster) {
  caster = Ally({0, 0, 0});
  LineSkillDetail detail = Line(LineType::自身位置, 1);
  EXPECT_FLOAT_EQ(Release(detail).battleAnimations[0]->AnimationTime(), 5.0f);
  detail.animationDurationType = AnimationDurationType::播放一次;
  // The detail still says 50, but an effect that plays once ignores it and gets a time of 0.
  EXPECT_FLOAT_EQ(Release(detail).battleAnimations[0]->AnimationTime(), 0.0f);
  // Neither the timed nor the played-once effect is filed with the caster; an endless one is, as
  // the next steps show.
  EXPECT_TRUE(caster->BattleRoleAnimations().Empty());
  detail.animationDurationType = AnimationDurationType::循环播放;
  // Keeps its own reference, so the effect can still be asked whether it ended after the caster
  // has dropped its list.
  const engine::Ref<BattleAnimation> endless = Release(detail).battleAnimations[0];
  EXPECT_FLOAT_EQ(endless->AnimationTime(), static_cast<float>(Param::Infinity));
  ASSERT_TRUE(caster->BattleRoleAnimations().Find(938));
  // No clock runs out on an endless effect, so clearing the caster's list is what ends it. Without
  // the entry under 938 it would outlive its owner.
  caster->ClearAllBattleRoleAnimations();
  EXPECT_TRUE(endless->IsEnded());
}

TEST_F(LineSkillTest, ALineSkillWithoutAMotionOrAnAnimationIsNotCast) {
  caster = Ally({0, 0, 0});
  // A target is present, so the failures below cannot come from having nobody to aim at.
  caster->SetHatedBattleRole(Foe({1, 0, 0}));
  EXPECT_FALSE(battle().ReleaseSkill(caster, 940, 1, true, true, 100).releaseSuccess);
  EXPECT_FALSE(battle().ReleaseSkill(caster, 941, 1, true, true, 100).releaseSuccess);
  EXPECT_FALSE(battle().ReleaseSkill(caster, 938, 5, true, true, 100).releaseSuccess) << "no such level";
  EXPECT_TRUE(battle().ReleaseSkill(caster, 938, 3, true, true, 100).releaseSuccess);
  // The container holds everything released in this test, so exactly five also shows that the
  // three refused casts added nothing.
  EXPECT_EQ(battle().AnimationTransform()->childCount(), 5) << "five at level 3";
}

}  // namespace
}  // namespace battle_test
