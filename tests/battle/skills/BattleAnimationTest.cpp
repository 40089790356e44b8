/*
 * Tests how a skill's effects find and hit units, move and end. Most tests place an effect and
 * call AnimationDamageDetection, AnimationMove or PlayerCycle themselves, one call standing for
 * one tick, and then read the health lost or the position. A few run whole world frames instead,
 * to see clips play out and ended effects being destroyed. Effects hang under the battle's effect
 * container, whose child count shows how many still exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/support/SkillFixture.h"
#include "data/AnimationManager.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace battle_test {
namespace {

// Effects of skills 930-939 (10 true damage a hit) with a 1.6 square box, driven by hand.
class BattleAnimationTest : public SkillTest {
 protected:
  // The base SetUp must come first because the caster is placed in its battle. At y -3 the caster
  // stands clear of the effects and units set around the origin.
  void SetUp() override {
    SkillTest::SetUp();
    caster = Ally({0, -3, 0});
  }

  // Puts the effect at a spot and runs one detection there. No movement code runs, so the path
  // between two calls is not checked for hits.
  static void MoveTo(const engine::Ref<BattleAnimation>& effect, engine::Vector3 pos) {
    effect->owner().SetPosition(pos);
    effect->AnimationDamageDetection();
  }

  engine::Ref<BattleRole> caster;
};

TEST_F(BattleAnimationTest, TheBattleCreatesEffectsUnderItsEffectContainer) {
  engine::Ref<BattleAnimation> effect =
      AnimationManager::Instance().CreateBattleAnimation("", 1, caster, 930, 1);
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->owner().parent(), battle().AnimationTransform());
  for (const auto& sprite : effect->owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    EXPECT_EQ(sprite->sortingLayer(), AnimationManager::Instance().AnimationLayer(1));
  }
  EXPECT_EQ(effect->GetCamp(), Camp::我方);
  EXPECT_EQ(effect->GetAnimationDamageType(), AnimationDamageType::仅一次);
}

TEST_F(BattleAnimationTest, AnEffectOfAnotherKindOfSkillDealsNoDamage) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  // The box reaches 0.8 to each side, so at x -0.6 it spans -1.4 to 0.2 and covers the foe at 0.
  // The damage stays away because of the skills' kind, not for want of contact.
  for (int skillId : {901, 935}) {
    engine::Ref<BattleAnimation> effect = Effect(caster, skillId, {-1, 0, 0});
    EXPECT_EQ(effect->GetAnimationDamageType(), AnimationDamageType::无伤害);
    for (float x : {-0.6f, -0.2f, 0.2f}) MoveTo(effect, {x, 0, 0});
  }
  EXPECT_EQ(HpLost(foe), 0);
}

TEST_F(BattleAnimationTest, AnIntervalEffectHitsAtItsFirstLateTickThenOncePerInterval) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  engine::Ref<BattleAnimation> effect = Effect(caster, 932, {0, 0, 0});
  effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(foe), 10);
  // The first detection hits at once. With ticks of 1/60 s, 28 more make about 0.47 s, short of
  // the interval, and the next 3 bring it to about 0.52 s, enough for one second hit.
  for (int i = 0; i < 28; ++i) effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(foe), 10) << "less than 0.5 s later";
  for (int i = 0; i < 3; ++i) effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(foe), 20);
}

TEST_F(BattleAnimationTest, EffectsOfOneCastShareOneHitPerUnitWhileTheyLive) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  caster->SetHatedBattleRole(foe);
  const SkillReleaseResult cast = battle().ReleaseSkill(caster, 938, 2, true, true, 100);
  ASSERT_EQ(cast.battleAnimations.size(), 2u);
  const engine::Ref<BattleAnimation> first = cast.battleAnimations[0];
  const engine::Ref<BattleAnimation> second = cast.battleAnimations[1];
  // Both effects are laid over the foe, so when the second one deals nothing, its position cannot
  // be the reason.
  for (const auto& effect : {first, second}) effect->owner().SetPosition({0, 0, 0});
  first->DamageToBattleRoles();
  EXPECT_EQ(HpLost(foe), 10);
  EXPECT_FALSE(battle().AbleOneDamage(first->BattleAnimationId(), *foe));
  second->DamageToBattleRoles();
  EXPECT_EQ(HpLost(foe), 10);
  // Removing one effect of the cast clears the shared record of hits, though the other is still
  // alive. The second may therefore strike the same foe again, taking the loss from 10 to 20.
  battle().RemoveBattleAnimation(first);
  EXPECT_TRUE(battle().AbleOneDamage(first->BattleAnimationId(), *foe));
  second->DamageToBattleRoles();
  EXPECT_EQ(HpLost(foe), 20);
}

TEST_F(BattleAnimationTest, WithoutAnIntervalDetectionWaitsForAnotherCell) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  engine::Ref<BattleAnimation> effect = Effect(caster, 931, {0, 0, 0});
  for (int i = 0; i < 10; ++i) effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(foe), 0) << "an effect that stays in its cell deals nothing";
  // A shift of 0.2 is enough to reach another cell, and the box still covers the foe there, so
  // this detection hits.
  MoveTo(effect, {0.2f, 0, 0});
  EXPECT_EQ(HpLost(foe), 10);
  // Its damage list is never cleared without an interval: once per effect.
  MoveTo(effect, {0.4f, 0, 0});
  // At x 3 the box spans 2.2 to 3.8 and has left the foe. Coming back does not bring a second hit,
  // unlike the collision effect in the next test.
  MoveTo(effect, {3, 0, 0});
  MoveTo(effect, {0, 0, 0});
  EXPECT_EQ(HpLost(foe), 10);
}

TEST_F(BattleAnimationTest, ACollisionEffectHitsOnEnteringAndAgainAfterLeaving) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  engine::Ref<BattleAnimation> effect = Effect(caster, 933, {-2, 0, 0});
  // The effect starts clear of the foe, its box ending at x -1.2. At -0.5 the box spans -1.3 to
  // 0.3 and takes the foe in, which counts as entering.
  MoveTo(effect, {-0.5f, 0, 0});
  EXPECT_EQ(HpLost(foe), 10);
  MoveTo(effect, {-0.3f, 0, 0});
  MoveTo(effect, {0.1f, 0, 0});
  EXPECT_EQ(HpLost(foe), 10) << "still under the box";
  // At x 2 the box begins at 1.2, so the foe is outside it and may be hit afresh on the next
  // contact.
  MoveTo(effect, {2, 0, 0});
  MoveTo(effect, {0.2f, 0, 0});
  EXPECT_EQ(HpLost(foe), 20);
}

TEST_F(BattleAnimationTest, ATargetEffectHitsTheFirstOfTheNearestToItsCasterAndEnds) {
  // Both foes are equally far from the caster at (0, -3), so distance cannot decide between them
  // and the order of columns does.
  engine::Ref<BattleRole> left = Foe({-0.4f, 0, 0});
  engine::Ref<BattleRole> right = Foe({0.4f, 0, 0});
  engine::Ref<BattleAnimation> effect = Effect(caster, 934, {0, 0, 0});
  effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(left), 10) << "the lower column comes first";
  EXPECT_EQ(HpLost(right), 0);
  // The single hit uses the effect up: it is ended and inactive within the same detection call,
  // without waiting for a frame.
  EXPECT_TRUE(effect->IsEnded());
  EXPECT_FALSE(effect->owner().activeSelf());
}

TEST_F(BattleAnimationTest, ATargetEffectWhoseCasterHasLeftHitsTheUnitNearestToItself) {
  // The positions make the two rules disagree. From the caster at y -3 this foe is 2.3 away and
  // the other 3.3, but from the effect at the origin it is 0.7 against 0.3.
  engine::Ref<BattleRole> nearCaster = Foe({0, -0.7f, 0});
  engine::Ref<BattleRole> nearEffect = Foe({0, 0.3f, 0});
  engine::Ref<BattleAnimation> first = Effect(caster, 934, {0, 0, 0});
  first->AnimationDamageDetection();
  EXPECT_EQ(HpLost(nearCaster), 10);
  caster->Dead();
  engine::Ref<BattleAnimation> second = Effect(caster, 934, {0, 0, 0});
  second->AnimationDamageDetection();
  EXPECT_EQ(HpLost(nearEffect), 10);
  EXPECT_EQ(HpLost(nearCaster), 10);
}

TEST_F(BattleAnimationTest, AHealingEffectHealsItsOwnSideButNotTheGrievouslyWounded) {
  engine::Ref<BattleRole> ally = Ally({0, 0, 0});
  engine::Ref<BattleRole> wounded = Ally({0.2f, 0, 0});
  engine::Ref<BattleRole> foe = Foe({-0.2f, 0, 0});
  // All three units lose 50 first, so that a heal can show. The effect gives 10 back to the
  // healthy ally, leaving 40, and the other two stay at 50.
  for (const auto& unit : {ally, wounded, foe}) unit->AddHp(-50, nullptr);
  wounded->AddBuff({BuffType::重伤, 1, 5, 67});
  engine::Ref<BattleAnimation> effect = Effect(caster, 936, {0, 0, 0});
  effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(ally), 40);
  EXPECT_EQ(HpLost(wounded), 50);
  EXPECT_EQ(HpLost(foe), 50);
}

TEST_F(BattleAnimationTest, ACharmedCastersEffectFightsForTheOtherSide) {
  // The charm is laid before the effect is created. The effect then belongs to the enemy side, so
  // it hits the caster's own ally and spares the foe.
  caster->AddBuff({BuffType::魅惑, 1, 5, 63});
  engine::Ref<BattleRole> ally = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0.2f, 0, 0});
  engine::Ref<BattleAnimation> effect = Effect(caster, 932, {0, 0, 0});
  EXPECT_EQ(effect->GetCamp(), Camp::敌方);
  effect->AnimationDamageDetection();
  EXPECT_EQ(HpLost(ally), 10);
  EXPECT_EQ(HpLost(foe), 0);
}

TEST_F(BattleAnimationTest, AHitLaysTheSkillsDebuffAndMayBeReflected) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  foe->AddPassive(Passive{PassiveType::技能反弹, 50});
  // The container gains the caster's effect and the reflected one, so the count rises by 2.
  // Children are numbered from 0, which puts the newer one at index before + 1.
  const int before = battle().AnimationTransform()->childCount();
  engine::Ref<BattleAnimation> effect = Effect(caster, 939, {0, 0, 0});
  effect->AnimationDamageDetection();
  // The stun lands although the skill is also cast back, so reflecting a hit does not ward it off.
  EXPECT_TRUE(foe->HasBuff(BuffType::晕眩));
  // The foe casts the skill back: a new effect of its own that cannot be reflected again.
  ASSERT_EQ(battle().AnimationTransform()->childCount(), before + 2);
  engine::Ref<BattleAnimation> reflected =
      battle().AnimationTransform()->GetChild(before + 1)->GetComponent<BattleAnimation>();
  ASSERT_TRUE(reflected);
  EXPECT_EQ(reflected->Caster(), foe);
  EXPECT_EQ(reflected->Damage(), 3);
}

// ---- movement ----

TEST_F(BattleAnimationTest, AZeroDirectionStaysPutWithItsBoxTurnedHalfway) {
  engine::Ref<BattleAnimation> still =
      Effect(caster, 931, {0.5f, 0.5f, 0}, AnimationMoveType::方向移动, nullptr, {0, 0, 0}, 3);
  // A zero vector has no angle of its own; such an effect gets 180 degrees and keeps its place
  // despite a speed of 3.
  EXPECT_FLOAT_EQ(still->RotationAngle(), 180.0f);
  still->AnimationMove();
  EXPECT_EQ(still->owner().position(), (engine::Vector3{0.5f, 0.5f, 0}));
  // A homing effect without a unit at the field's centre has nowhere to go.
  engine::Ref<BattleAnimation> centred =
      Effect(caster, 931, {0, 0, 0}, AnimationMoveType::目标移动, nullptr, {}, 3);
  centred->AnimationMove();
  // Here the way to go has length zero, and dividing by that length would give NaN. The finite
  // check makes such a failure plain before the exact comparison.
  const engine::Vector3 pos = centred->owner().position();
  EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y));
  EXPECT_EQ(pos, (engine::Vector3{0, 0, 0}));
}

TEST_F(BattleAnimationTest, TheBoxTurnsWithTheDirectionOfFlight) {
  engine::Ref<BattleAnimation> up =
      Effect(caster, 931, {1, 1, 0}, AnimationMoveType::方向移动, nullptr, {0, 1, 0}, 3);
  EXPECT_NEAR(up->RotationAngle(), 90.0f, 1e-3);
  const std::array<engine::Vector2, 4> corners = up->GetBoxPoints();
  // Turning by 90 degrees takes an offset (x, y) to (-y, x). The first corner, at (-0.8, -0.8)
  // from the centre before the turn, goes to (0.8, -0.8), which around (1, 1) is (1.8, 0.2).
  EXPECT_NEAR(corners[0].x, 1.8f, 1e-5);
  EXPECT_NEAR(corners[0].y, 0.2f, 1e-5);
  up->AnimationMove();
  EXPECT_NEAR(up->owner().position().y, 1 + 3 * engine::Time::deltaTime(), 1e-5);
}

TEST_F(BattleAnimationTest, ACirclingEffectTurnsClockwiseAroundItsUnit) {
  engine::Ref<BattleAnimation> effect = battle().CreateBattleAnimation("", 1, caster, 931, 1);
  effect->Load(AnimationMoveType::围绕单位, BattleAnimation::WrapMode::Loop, caster, caster->Pos(), {}, 90,
               90, 100, 5, 10, DamageType::TrueDamage, true, 100);
  EXPECT_NEAR(effect->owner().position().x, 0, 1e-5);
  // The effect starts at 90 degrees, straight above the caster and one unit away, so from y -3 it
  // stands at -2.
  EXPECT_NEAR(effect->owner().position().y, -2, 1e-5);
  effect->AnimationMove();
  // The angle falls by 90 degrees a second. With a tick of 1/60 s one move takes it to 88.5, where
  // x is slightly positive: clockwise from the top.
  EXPECT_NEAR(effect->Angle(), 90 - 90 * engine::Time::deltaTime(), 1e-4);
  EXPECT_GT(effect->owner().position().x, 0.0f);
}

// ---- ending ----

TEST_F(BattleAnimationTest, AnEffectEndsWhenItsLifeTimeRunsOut) {
  engine::Ref<BattleAnimation> effect =
      Effect(caster, 931, {0, 0, 0}, AnimationMoveType::固定位置, nullptr, {}, 0, 0.1f);
  // The life time is 0.1 s. At 1/60 s a tick, 5 cycles make about 0.083 s and 8 make about 0.133
  // s.
  for (int i = 0; i < 5; ++i) effect->PlayerCycle();
  EXPECT_FALSE(effect->IsEnded());
  for (int i = 0; i < 3; ++i) effect->PlayerCycle();
  EXPECT_TRUE(effect->IsEnded());
}

TEST_F(BattleAnimationTest, AnEffectWithoutALifeTimeEndsWhenItsClipHasPlayed) {
  // Animation 1's clip: 6 frames at 12 a second.
  engine::Ref<BattleAnimation> effect =
      Effect(caster, 931, {0, 0, 0}, AnimationMoveType::固定位置, nullptr, {}, 0, 0, 1);
  // This test lets world frames play the clip, so the battle has to be running. Six pictures at 12
  // a second last 0.5 s, or 30 frames of 1/60 s: 20 fall short of the end and 35 go past it.
  battle().Continue();
  world_->Frames(20);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(effect->IsEnded());
  world_->Frames(15);
  // Ended, and destroyed by the next frame's destruction step.
  EXPECT_FALSE(effect);
}

TEST_F(BattleAnimationTest, AnEffectEndsWhenTheUnitItFollowsOrCirclesIsGone) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  engine::Ref<BattleAnimation> follows = Effect(caster, 931, foe->Pos(), AnimationMoveType::跟随单位, foe);
  engine::Ref<BattleAnimation> circles = Effect(caster, 931, foe->Pos(), AnimationMoveType::围绕单位, foe);
  // One move with the unit alive shows that neither effect ends by itself. The loss is noticed in
  // AnimationMove, so another move has to follow the death.
  follows->AnimationMove();
  circles->AnimationMove();
  EXPECT_FALSE(follows->IsEnded() || circles->IsEnded());
  foe->Dead();
  follows->AnimationMove();
  circles->AnimationMove();
  EXPECT_TRUE(follows->IsEnded());
  EXPECT_TRUE(circles->IsEnded());
}

TEST_F(BattleAnimationTest, AHomingEffectEndsWhenItsUnitIsDestroyed) {
  engine::Ref<BattleRole> foe = Foe({0, 2, 0});
  engine::Ref<BattleAnimation> effect =
      Effect(caster, 931, {0, 0, 0}, AnimationMoveType::目标移动, foe, {}, 3);
  effect->AnimationMove();
  EXPECT_GT(effect->owner().position().y, 0.0f);
  EXPECT_FALSE(effect->IsEnded());
  // The object itself is destroyed here, not just its unit killed, so the effect must cope with a
  // reference that has become empty.
  engine::Destroy(foe->gameObject());
  effect->AnimationMove();
  EXPECT_TRUE(effect->IsEnded());
}

TEST_F(BattleAnimationTest, AnEffectEndsWhenItLeavesTheFieldGrownByOneUnit) {
  engine::Ref<BattleAnimation> effect =
      Effect(caster, 931, {3.4f, 0, 0}, AnimationMoveType::方向移动, nullptr, {1, 0, 0}, 3);
  // At 1/60 s a tick each move covers 0.05. The first reaches x 3.45, still inside, and three more
  // reach 3.6, which is past the limit.
  effect->AnimationMove();
  EXPECT_FALSE(effect->IsEnded()) << effect->owner().position().x;
  for (int i = 0; i < 3; ++i) effect->AnimationMove();
  EXPECT_TRUE(effect->IsEnded());
}

TEST_F(BattleAnimationTest, EndedEffectsAreQueuedOnceAndDestroyedOneAFrame) {
  engine::Ref<BattleAnimation> effects[3];
  for (auto& effect : effects) effect = Effect(caster, 931, {0, 0, 0});
  for (const auto& effect : effects) battle().RemoveBattleAnimation(effect);
  // Queueing an effect a second time, or a null one, adds nothing, so the count stays at 3.
  battle().RemoveBattleAnimation(effects[0]);
  battle().RemoveBattleAnimation(nullptr);
  EXPECT_EQ(battle().DestroyAnimationQueueCount(), 3u);
  world_->Frame();
  EXPECT_EQ(battle().DestroyAnimationQueueCount(), 2u);
  // Effects leave in the order in which they were queued, one with each world frame. The reference
  // to the first turns false once its object is gone.
  EXPECT_FALSE(effects[0]);
  EXPECT_TRUE(effects[1]);
  world_->Frames(2);
  EXPECT_EQ(battle().AnimationTransform()->childCount(), 0);
}

TEST_F(BattleAnimationTest, TearDownEndsAndDestroysEveryEffect) {
  engine::Ref<BattleRole> foe = Foe({0, 0, 0});
  caster->SetHatedBattleRole(foe);
  ASSERT_TRUE(battle().ReleaseSkill(caster, 938, 3, true, true, 100).releaseSuccess);
  Effect(caster, 937, {0, 0, 0});
  // No world frame runs between this call and the checks, so everything must be destroyed at once
  // rather than one a frame, both the effects of a cast and the one placed by hand.
  battle().DestroyAllAnimations();
  EXPECT_EQ(battle().DestroyAnimationQueueCount(), 0u);
  EXPECT_EQ(battle().AnimationTransform()->childCount(), 0);
}

}  // namespace
}  // namespace battle_test
