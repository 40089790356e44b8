/*
 * Checks how a unit picks its next state and what the states do once they run. A table of cases
 * puts one unit into a chosen situation and asks GetNextStateType for its answer without ticking,
 * so a rule can be seen alone. The tests after it step real frames: walking to a line or a target,
 * drawing order, and swings that must end, land their blow and restart the attack timer. State
 * lives in the unit's BattleFsm, whose currentState changes through ChangeActionState. Most tests
 * set the hated unit by hand where they need a fixed target.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleState.h"
#include "battle/support/UnitFixture.h"
#include "battle/units/BattleRole.h"
#include "engine/ClipPlayer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "foundation/Param.h"

namespace {

using battle_test::kEnemy;
using battle_test::kHealer;
using battle_test::kTroop;

// InRange puts the target 0.3 above the unit and OutOfRange 2.8 above it.
enum class Target { None, InRange, OutOfRange };
// Field is the plain start at (0, 1). OnWaitingLine moves the unit to its own WaitPosY, and
// OutOfGrid puts it at x = 3, beyond the side.
enum class Where { Field, OnWaitingLine, OutOfGrid };

// One situation and the state it must lead to. Several conditions may hold in a row; the expected
// value then tells which rule comes first, as with a dead unit that is also busy.
struct DecisionCase {
  const char* name;
  // The state the unit is in when it is asked; the same target leads to different answers from
  // Idle, Move and Atk.
  BattleStateType current;
  bool enemySide;
  // Applies to own units. An enemy is created the same way whatever this says, so a row should not
  // set both.
  bool healer;
  Target target;
  Where where;
  bool timerReady;
  // A busy swing holds its state even when the target is gone, while one that is not busy gives
  // way to Idle.
  bool busy;
  bool clipOver;
  bool dead;
  BattleStateType expected;
};

class BattleDecisionTest : public battle_test::UnitTest,
                           public ::testing::WithParamInterface<DecisionCase> {};

// Builds the situation in a fixed order: unit, target, place, state, then the flags that belong to
// that state, and death last.
TEST_P(BattleDecisionTest, TheFirstMatchingRuleDecides) {
  const DecisionCase& c = GetParam();
  const engine::Vector3 home{0, 1, 0};
  engine::Ref<BattleRole> unit;
  if (c.enemySide) {
    unit = Enemy(home);
  } else {
    unit = Actor(c.healer ? kHealer : kTroop, home);
  }
  ASSERT_TRUE(unit);
  BattleFsm& fsm = Fsm(unit);
  // The target stands on the side the unit acts on: its patients for a healer, else the other side.
  const bool targetIsEnemy = c.enemySide == c.healer;
  if (c.target != Target::None) {
    const float gap = c.target == Target::InRange ? 0.3f : 2.8f;
    const engine::Vector3 at{home.x, home.y + gap, 0};
    engine::Ref<BattleRole> target = targetIsEnemy ? Enemy(at) : Actor(kTroop, at);
    unit->SetHatedBattleRole(target);
    // Stops here if the unit did not accept the target, since the row would then test the rule for
    // having none.
    ASSERT_EQ(unit->HatedBattleRole(), target);
  }
  // The line differs from unit to unit, so it is read from this one.
  if (c.where == Where::OnWaitingLine) Place(unit, {home.x, unit->WaitPosY(), 0});
  if (c.where == Where::OutOfGrid) {
    unit->owner().SetPosition({3, home.y, 0});
    // Moving the object does not tell the battle about it; this call updates where the battle
    // thinks the unit stands.
    battle().SetBattleInGird(*unit);
  }
  // Units start in Move, so that state needs no change and is not entered a second time.
  if (c.current != BattleStateType::Move) fsm.ChangeActionState(c.current);
  // Set after the state change, because the flag belongs to the current state object and would
  // otherwise stay on the one just left.
  fsm.currentState->isBusying = c.busy;
  // Normalized time 1 is the end of the clip. It too must follow the state change, which decides
  // the clip that is playing.
  if (c.clipOver && fsm.animation) fsm.animation->SetNormalizedTime(1);
  // A new unit may attack at once, so the timer is restarted to make it not ready.
  if (!c.timerReady) unit->ResetAtkInterval();
  // No frame runs after this, so the unit is dead while its state is still the old one, which is
  // the moment the Dead rule has to catch.
  if (c.dead) unit->AddHp(-Param::Infinity, nullptr);
  EXPECT_EQ(battle().GetNextStateType(fsm), c.expected);
}

using S = BattleStateType;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, BattleDecisionTest, ::testing::Values(
    //           name                               current      enemy  healer target              where               ready  busy   over   dead   expected
    DecisionCase{"DeadWinsOverEverything",          S::Atk,      false, false, Target::InRange,    Where::Field,       true,  true,  false, true,  S::Dead},
    DecisionCase{"BusySwingKeepsItsState",          S::Atk,      false, false, Target::None,       Where::Field,       true,  true,  false, false, S::Atk},
    DecisionCase{"TimerNotReadyIdles",              S::Move,     false, false, Target::InRange,    Where::Field,       false, false, false, false, S::Idle},
    DecisionCase{"IdleNoTargetOnTheLineStays",      S::Idle,     false, false, Target::None,       Where::OnWaitingLine, true, false, false, false, S::Idle},
    DecisionCase{"IdleNoTargetAwayFromTheLineWalks",S::Idle,     false, false, Target::None,       Where::Field,       true,  false, false, false, S::Move},
    DecisionCase{"IdleNoTargetOutOfTheGridIdles",   S::Idle,     false, false, Target::None,       Where::OutOfGrid,   true,  false, false, false, S::Idle},
    DecisionCase{"IdleTargetInRangeAttacks",        S::Idle,     false, false, Target::InRange,    Where::Field,       true,  false, false, false, S::Atk},
    DecisionCase{"IdleHealerTargetInRangeHeals",    S::Idle,     false, true,  Target::InRange,    Where::Field,       true,  false, false, false, S::Treatment},
    DecisionCase{"IdleTargetOutOfRangeWalks",       S::Idle,     false, false, Target::OutOfRange, Where::Field,       true,  false, false, false, S::Move},
    DecisionCase{"MoveTargetInRangeAttacks",        S::Move,     true,  false, Target::InRange,    Where::Field,       true,  false, false, false, S::Atk},
    DecisionCase{"MoveTargetOutOfRangeKeepsWalking",S::Move,     true,  false, Target::OutOfRange, Where::Field,       true,  false, false, false, S::Move},
    DecisionCase{"MoveEnemyWithoutTargetWalksOn",   S::Move,     true,  false, Target::None,       Where::Field,       true,  false, false, false, S::Move},
    DecisionCase{"MoveOwnUnitReachingItsLineIdles", S::Move,     false, false, Target::None,       Where::OnWaitingLine, true, false, false, false, S::Idle},
    DecisionCase{"MoveOutOfTheGridIdles",           S::Move,     true,  false, Target::None,       Where::OutOfGrid,   true,  false, false, false, S::Idle},
    DecisionCase{"SwingStillPlayingStays",          S::Atk,      false, false, Target::InRange,    Where::Field,       true,  false, false, false, S::Atk},
    DecisionCase{"SwingOverGoesIdle",               S::Atk,      false, false, Target::InRange,    Where::Field,       true,  false, true,  false, S::Idle},
    DecisionCase{"SwingTargetGoneGoesIdle",         S::Atk,      false, false, Target::None,       Where::Field,       true,  false, false, false, S::Idle},
    DecisionCase{"HealTargetOutOfRangeGoesIdle",    S::Treatment,false, true,  Target::OutOfRange, Where::Field,       true,  false, false, false, S::Idle}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class BattleStateMachineTest : public battle_test::UnitTest {};

// The base has no clip to wait for: it reports play over and frame 0. The rules would send it to
// Idle, but asking them changes nothing, and after ten frames it is still in Move.
TEST_F(BattleStateMachineTest, TheBaseUnitNeverLeavesMoveAndReportsItsClipOver) {
  engine::Ref<BattleRole> base = battle().ImportentBattleRole();
  ASSERT_TRUE(base);
  BattleFsm& fsm = Fsm(base);
  EXPECT_EQ(fsm.currentState->battleStateType, BattleStateType::Move);
  EXPECT_TRUE(fsm.AnimationPlayOver());
  EXPECT_EQ(fsm.PlayCurrentFrame(), 0);
  EXPECT_EQ(battle().GetNextStateType(fsm), BattleStateType::Idle) << "rule 3; it never ticks to act on it";
  world_->Frames(10);
  EXPECT_EQ(fsm.currentState->battleStateType, BattleStateType::Move);
}

TEST_F(BattleStateMachineTest, EveryUnitStartsWalking) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, -3, 0});
  EXPECT_EQ(Fsm(actor).currentState->battleStateType, BattleStateType::Move);
  ASSERT_TRUE(Fsm(actor).animation);
  EXPECT_EQ(Fsm(actor).animation->currentName(), "Move");
}

TEST_F(BattleStateMachineTest, AnOwnUnitWalksToItsWaitingLineAndIdlesThere) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, -3, 0});
  const float line = actor->WaitPosY();
  EXPECT_GE(line, 1.5f - 0.0001f);
  EXPECT_LE(line, 2.5f + 0.0001f);
  // 15 seconds for at most 5.5 units, from -3 to the highest possible line at 2.5.
  world_->Frames(60 * 15);
  EXPECT_NEAR(actor->Pos().y, line, 0.2f);
  EXPECT_EQ(Fsm(actor).currentState->battleStateType, BattleStateType::Idle);
  EXPECT_FLOAT_EQ(actor->Pos().x, 0) << "walking to the line keeps x";
}

// The base counts as a line, not a point: the enemy comes down at x = 1 and stops there without
// turning toward the middle. With a range of 0.5 and the line at -3, that is at -2.5. Lost base HP
// shows that it went on to attack.
TEST_F(BattleStateMachineTest, AnEnemyWithNobodyToFightWalksStraightDownUntilTheBaseIsInReach) {
  engine::Ref<BattleRole> enemy = Enemy({1, 4.9f, 0});
  engine::Ref<BattleRole> base = battle().ImportentBattleRole();
  const int baseHp = base->Hp();
  world_->Frames(60 * 30);
  // Range 0.5: the base is a line at the bottom, reached from y = 0.5 - 3.
  EXPECT_NEAR(enemy->Pos().y, -2.5f, 0.5f / 60);
  EXPECT_FLOAT_EQ(enemy->Pos().x, 1);
  EXPECT_EQ(enemy->HatedBattleRole(), base);
  EXPECT_LT(base->Hp(), baseHp);
}

// The way to the target is (-1.2, 1.6), of length 2, so the direction is (-0.6, 0.8) and one frame
// at 60 a second covers Speed() / 60 along it. Direction reads Right for a target with the smaller
// x; code that flips sprites by it relies on that.
TEST_F(BattleStateMachineTest, AUnitWalksStraightAtItsTargetAndFacesIt) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 0, 0});
  engine::Ref<BattleRole> enemy = Enemy({-1.2f, 1.6f, 0}, 100000);
  actor->SetHatedBattleRole(enemy);
  world_->Frame();
  const engine::Vector3 p = actor->Pos();
  // Straight along (-0.6, 0.8) at the unit's speed.
  const float step = actor->Speed() / 60;
  EXPECT_NEAR(p.x, -0.6f * step, 0.0005f);
  EXPECT_NEAR(p.y, 0.8f * step, 0.0005f);
  EXPECT_EQ(actor->Direction(), BattleDirection::Right) << "the target is to its left";
}

// A unit higher up gets a lower order and is drawn behind those below it. Stealth changes the
// alpha alone, from 1 to 0.2.
TEST_F(BattleStateMachineTest, SpritesAreLayeredByHeightAndDimmedWhileInvisible) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, -1.2f, 0});
  BattleFsm& fsm = Fsm(actor);
  ASSERT_FALSE(fsm.spriteRenderers.empty());
  fsm.currentState->RefreshBattleRoleSpriteRenders(fsm);
  // -ceil((-1.2 + 5) * 1000)
  EXPECT_EQ(fsm.spriteRenderers[0]->sortingOrder(), -3800);
  EXPECT_FLOAT_EQ(fsm.spriteRenderers[0]->color().a, 1);
  actor->InvisibleSkills.push_back({1, 1});
  fsm.currentState->RefreshBattleRoleSpriteRenders(fsm);
  EXPECT_FLOAT_EQ(fsm.spriteRenderers[0]->color().a, 0.2f);
}

// Heights such as 1.0e30 give a product no int can hold, and converting that directly is undefined
// in C++. The order is therefore held at the nearest int limit, and NaN, which has no nearest
// limit, becomes 0.
TEST_F(BattleStateMachineTest, TheSortingOrderSaturatesAtAnyHeight) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 0, 0});
  BattleFsm& fsm = Fsm(actor);
  ASSERT_FALSE(fsm.spriteRenderers.empty());
  const struct {
    float y;
    int order;
  } cases[] = {
      {-1.2f, -3800}, {1.0e30f, INT_MIN}, {-1.0e30f, INT_MAX}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    actor->owner().SetPosition({0, c.y, 0});
    fsm.currentState->RefreshBattleRoleSpriteRenders(fsm);
    // Renderer i sorts at order - i, never below the lowest order.
    for (size_t i = 0; i < fsm.spriteRenderers.size(); ++i) {
      // At INT_MIN there is no room to subtract the renderer's index, so all renderers share the
      // lowest order. From INT_MAX or an ordinary order the subtraction fits.
      const int expected = c.order == INT_MIN ? INT_MIN : c.order - static_cast<int>(i);
      EXPECT_EQ(fsm.spriteRenderers[i]->sortingOrder(), expected) << c.y << " renderer " << i;
    }
  }
}

// The debuff takes attack speed to 0 or below. Played at that rate the clip would not reach its
// end, and a busy swing waits for the end, so the unit would hang in Atk. The clip speed must stay
// above 0 whatever the attack speed says.
TEST_F(BattleStateMachineTest, AZeroAttackSpeedDoesNotFreezeASwing) {
  engine::Ref<BattleRole> enemy = Enemy({0, 0, 0});
  enemy->AddBuff(Buff{BuffType::减少攻速, 100000, 1000, 1});
  ASSERT_LE(enemy->AtkSpeed(), 0);
  BattleFsm& fsm = Fsm(enemy);
  fsm.ChangeActionState(BattleStateType::Atk);
  ASSERT_TRUE(fsm.animation);
  EXPECT_GT(fsm.animation->Speed("Atk"), 0);
  // The clip ends however slowly it plays, so the busy swing is left.
  for (int i = 0; i < 60 * 60 && fsm.currentState->battleStateType == BattleStateType::Atk; ++i)
    world_->Frame();
  EXPECT_EQ(fsm.currentState->battleStateType, BattleStateType::Idle);
}

}  // namespace

namespace {

class BattleSwingTest : public battle_test::UnitTest {};

// The blow is tied to a frame inside the clip, and a long step can jump over that frame. It must
// land when the clip has reached or passed the frame, not only when it is seen exactly there.
TEST_F(BattleSwingTest, ABlowLandsEvenWhenOneFrameStepsPastTheWholeSwing) {
  engine::Ref<BattleRole> actor = Yuanzhu(kTroop, {0, 0, 0}, 100000);
  engine::Ref<BattleRole> enemy = Enemy({0, 0.3f, 0}, 100000);
  actor->SetHatedBattleRole(enemy);
  BattleFsm& fsm = Fsm(actor);
  // One frame at this speed (0.5 s) is longer than the whole attack clip (0.4 s).
  engine::Time::SetTimeScale(30);
  // One frame at the new scale before the swing starts, so the swing meets long steps from its
  // beginning.
  world_->Frame();
  fsm.ChangeActionState(BattleStateType::Atk);
  world_->Frame();
  world_->Frame();
  EXPECT_LT(enemy->Hp(), 100000) << "the clip held at its end, past the damage frame";
  // The time scale is shared by the whole engine, so it is put back for whatever runs next. The
  // check above is an EXPECT, which lets the test get this far even when it fails.
  engine::Time::SetTimeScale(1);
}

TEST_F(BattleSwingTest, AStealthedHealerHealsAndStaysStealthed) {
  engine::Ref<BattleRole> healer = Yuanzhu(kHealer, {0, 0, 0}, 1000);
  engine::Ref<BattleRole> patient = Actor(kTroop, {0.5f, 0, 0});
  ASSERT_EQ(healer->Atk(), 10);
  // Takes off more than one heal gives back, so the 9 points are not cut off at the maximum.
  patient->AddHp(-20, nullptr);
  const int hurt = patient->Hp();
  healer->SetHatedBattleRole(patient);
  healer->InvisibleSkills.push_back({1, 1});
  Fsm(healer).ChangeActionState(BattleStateType::Treatment);
  EXPECT_TRUE(healer->IsInvisible()) << "only a swing that takes the stealth bonus ends stealth";
  // Stops at the first change in HP, so exactly one heal is measured, and gives up after 60 frames
  // if none comes.
  for (int i = 0; i < 60 && patient->Hp() == hurt; ++i) world_->Frame();
  // ceil(10 x 0.85) = 9, with no 医术伤害提高.
  EXPECT_EQ(patient->Hp(), hurt + 9);
  EXPECT_TRUE(healer->IsInvisible());
}

// Going from Atk to Idle is what restarts the timer, with no separate call. It then counts up from
// 0, so the unit must wait a full interval before it swings again.
TEST_F(BattleSwingTest, LeavingASwingRestartsTheAttackTimer) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 0, 0});
  ASSERT_TRUE(actor->AtkIntervalReady()) << "the first attack is ready at once";
  BattleFsm& fsm = Fsm(actor);
  fsm.ChangeActionState(BattleStateType::Atk);
  fsm.ChangeActionState(BattleStateType::Idle);
  EXPECT_FALSE(actor->AtkIntervalReady());
  EXPECT_FLOAT_EQ(actor->CurrentAtkInterval(), 0);
}

// A kill is remembered until the next timer reset, which then leaves the timer ready instead of
// empty. The second reset has no kill left to use and works as usual.
TEST_F(BattleSwingTest, WithContinuousAttackAKillMakesTheNextSwingReadyAtOnce) {
  engine::Ref<BattleRole> actor = Yuanzhu(kTroop, {0, 0, 0}, 1000);
  actor->AddPassive(Passive{PassiveType::连续攻击, 1});
  // The second argument names the unit behind the loss, which is how the kill is credited to
  // actor; 100 off a unit with 10 HP is sure to kill.
  Enemy({0, 0.3f, 0}, 10)->AddHp(-100, actor);
  actor->ResetAtkInterval();
  EXPECT_TRUE(actor->AtkIntervalReady());
  actor->ResetAtkInterval();
  EXPECT_FALSE(actor->AtkIntervalReady()) << "the kill was used by the first reset";
}

}  // namespace
