/*
 * Runs whole battles in a test world to check when a troop is recruited and paid for, and which
 * time scale a battle runs at. A test fills in Options, builds a World from them, checks ok(),
 * calls Begin and then steps frames or calls the battle directly. Manual recruiting goes through
 * the global EventManager, while automatic recruiting happens inside the frames. The money and the
 * player's settings live in the world's Save, which the tests edit and read back. The time scale
 * is global engine state, so it carries over from one battle to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/loop/Battle.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "data/RoleManager.h"
#include "engine/Time.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "player/Save.h"

namespace {

using battle_harness::Options;
using battle_harness::World;

// The price is looked up for this id, while requests send the first troop record of the save. The
// sums below hold as long as that record is this troop.
constexpr int kTroop = 21;

// A battle whose only enemy comes after nine minutes, so nothing ends it meanwhile.
Options QuietBattle(int jinqian, bool autoZhaomu) {
  Options options;
  options.levels = battle_test::LevelTable(1, {{.minute = 9}});
  // Captures by value because the callback is stored in the options and runs after this function
  // has returned, when its parameters are gone.
  options.editSave = [=](Save& save) {
    save.jinqian = jinqian;
    save.setting.autoZhaomu = autoZhaomu;
  };
  return options;
}

int Price() {
  return RoleManager::Instance().ZhaomuJinqian(kTroop, 1);
}

// Sends the raw pointer of the first troop record, so the save must hold at least one. The event
// has to come after Begin for the battle to act on it.
void RequestTroop(Save& save) {
  EventManager::Instance().Emit(EventText::CreateBudui, save.buduis[0].get());
}

TEST(BattleRecruitTest, TheFifthTroopJoinsAndTheSixthMeetsTheCap) {
  World world(QuietBattle(1000000, false));
  ASSERT_TRUE(world.ok());
  battle_test::CapturedFeedback feedback;
  world.Begin();
  // The counts below rest on this cap: four requests stay under it, the fifth fills it and the
  // sixth is refused.
  ASSERT_EQ(GameManager::Instance().BuduiCount(), 5) << "the cap of a new player";
  for (int i = 0; i < 4; ++i) RequestTroop(world.save());
  EXPECT_EQ(world.battle().BuduiCount(), 4);
  EXPECT_TRUE(feedback.prompts.empty());
  RequestTroop(world.save());
  EXPECT_EQ(world.battle().BuduiCount(), 5);
  // Taken between the fifth and the sixth request, so the later comparison shows what the sixth
  // one cost by itself.
  const int paid = 1000000 - world.save().jinqian;
  RequestTroop(world.save());
  EXPECT_EQ(world.battle().BuduiCount(), 5);
  ASSERT_EQ(feedback.prompts.size(), 1u);
  EXPECT_EQ(feedback.prompts[0], "部队已达上限");
  EXPECT_EQ(1000000 - world.save().jinqian, paid) << "nothing is paid over the cap";
  EXPECT_EQ(paid, 5 * Price());
  // No frame has run yet, so no unit has walked away from its spawn line and no enemy is among the
  // actors.
  for (const engine::Ref<BattleRole>& unit : world.battle().Actors()) {
    EXPECT_EQ(unit->Camp(), Camp::我方);
    EXPECT_FLOAT_EQ(unit->Pos().y, -3) << "troops come on at the own spawn line";
  }
}

TEST(BattleRecruitTest, WithoutTheMoneyNothingIsPaidOrRecruited) {
  World world(QuietBattle(0, false));
  ASSERT_TRUE(world.ok());
  // With a price of 0 an empty purse would be enough, and the refusal below could not be expected.
  ASSERT_GT(Price(), 0);
  battle_test::CapturedFeedback feedback;
  world.Begin();
  RequestTroop(world.save());
  EXPECT_EQ(world.battle().BuduiCount(), 0);
  ASSERT_EQ(feedback.prompts.size(), 1u);
  EXPECT_EQ(feedback.prompts[0], "金钱不足");
  EXPECT_EQ(world.save().jinqian, 0);
}

TEST(BattleRecruitTest, ARequestWithoutATroopRecordDoesNothing) {
  World world(QuietBattle(1000000, false));
  ASSERT_TRUE(world.ok());
  battle_test::CapturedFeedback feedback;
  world.Begin();
  // The first event carries a plain number instead of a record, the second carries nothing. Both
  // end without a prompt, unlike a refusal for money or for the cap.
  EventManager::Instance().Emit(EventText::CreateBudui, 21);
  EventManager::Instance().Emit(EventText::CreateBudui);
  EXPECT_EQ(world.battle().BuduiCount(), 0);
  EXPECT_TRUE(feedback.prompts.empty());
}

TEST(BattleRecruitTest, AutomaticRecruitingTakesOneAffordableTroopAFrameThenStaysOffForTheBattle) {
  World world(QuietBattle(0, true));
  ASSERT_TRUE(world.ok());
  // Pays for exactly two troops: the first two frames take one each and the third finds nothing
  // left to spend.
  world.save().jinqian = 2 * Price();
  ASSERT_TRUE(world.save().buduis[0]->autoZhaomu) << "the new player's troop is recruited automatically";
  world.Begin();
  world.Frame();
  EXPECT_EQ(world.battle().BuduiCount(), 1) << "one a frame";
  world.Frame();
  EXPECT_EQ(world.battle().BuduiCount(), 2);
  world.Frames(3);
  EXPECT_EQ(world.battle().BuduiCount(), 2);
  // There is money for ten more now, so a count that stays at 2 shows that the stop is remembered
  // and not worked out again each frame.
  world.save().jinqian = 10 * Price();
  world.Frames(3);
  EXPECT_EQ(world.battle().BuduiCount(), 2)
      << "once nothing was affordable it stays off until the next battle";
}

TEST(BattleRecruitTest, AutomaticRecruitingNeedsTheSettingOrAnIdleBattle) {
  Options options = QuietBattle(1000000, false);
  {
    // The inner block destroys this world before the next one is built, since both work on the
    // same global managers.
    World manual(options);
    ASSERT_TRUE(manual.ok());
    manual.Begin();
    manual.Frames(3);
    EXPECT_EQ(manual.battle().BuduiCount(), 0);
  }
  options.battleType = BattleType::挂机;
  World idle(options);
  ASSERT_TRUE(idle.ok());
  idle.Begin();
  idle.Frames(3);
  // Three frames at one troop a frame give 3, still below the cap of five. The setting is off here
  // too, so the battle type alone makes the difference.
  EXPECT_EQ(idle.battle().BuduiCount(), 3);
}

TEST(BattleRecruitTest, AutomaticRecruitingSkipsTroopsWhoseFlagIsOff) {
  World world(QuietBattle(1000000, true));
  ASSERT_TRUE(world.ok());
  // The general setting is on and the money is plentiful, which leaves the troop's own flag as the
  // one thing that holds recruiting back.
  world.save().buduis[0]->autoZhaomu = false;
  world.Begin();
  world.Frames(3);
  EXPECT_EQ(world.battle().BuduiCount(), 0);
}

TEST(BattleRecruitTest, ABattleThatEndsInAFrameRecruitsNothingMoreInIt) {
  Options options = QuietBattle(1000000, true);
  // With no enemies to come the battle is won in its first frame. Money and setting would
  // otherwise allow one troop in that frame.
  options.levels = battle_test::LevelTable(1, {});
  World world(options);
  ASSERT_TRUE(world.ok());
  world.Begin();
  world.Frame();
  EXPECT_EQ(world.outcome(), battle_harness::Outcome::Win);
  EXPECT_EQ(world.battle().BuduiCount(), 0);
}

// ---- game speed ----

struct SpeedCase {
  const char* name;
  int levelId;
  bool cleared;
  bool isJiasu;
  bool cancelTrueBattle;
  BattleType battleType;
  // Both are time scales. 4 is the fast-forward, 2 the sped-up battle and 1 normal speed.
  float atBegin;
  float afterFirstAttack;
};

class BattleSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(BattleSpeedTest, FastForwardUntilTheFirstAttackThenTheSpeedTheBattleAllows) {
  const SpeedCase& c = GetParam();
  Options options;
  options.levelId = c.levelId;
  options.battleType = c.battleType;
  options.editSave = [&](Save& save) {
    if (c.cleared) save.overLevels.push_back(c.levelId);
    save.isJiasu = c.isJiasu;
    save.setting.cancelTrueBattle = c.cancelTrueBattle;
  };
  World world(options);
  ASSERT_TRUE(world.ok());
  battle_test::CapturedView view;
  // The scale outlives a battle, so it is reset to keep a value left by an earlier test from
  // passing for this one's.
  engine::Time::SetTimeScale(1);
  world.Begin();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.atBegin);
  EXPECT_EQ(world.battle().TrueBattle(), c.atBegin != 4);
  // Called directly in place of a unit's first attack, so no frames are needed.
  world.battle().SetTrueBattle();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.afterFirstAttack);
  EXPECT_TRUE(world.battle().TrueBattle());
  EXPECT_EQ(view.jiasuWindowCloses, c.atBegin == 4 ? 1 : 0) << "the fast-forward panel closes once";
}

// On level 2, speed 2 after the first attack takes both a cleared level and the saved choice:
// NeverCleared has the choice but drops from 4 to 1. An idle battle there gets 2 with neither of
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleSpeedTest,
    ::testing::Values(SpeedCase{"MainLevelOne", 1, false, true, false, BattleType::正常, 1, 1},
                      SpeedCase{"FastForwardSwitchedOff", 2, true, true, true, BattleType::正常, 1, 1},
                      SpeedCase{"IdleWithoutFastForward", 1, true, false, false, BattleType::挂机, 1, 1},
                      SpeedCase{"NeverCleared", 2, false, true, false, BattleType::正常, 4, 1},
                      SpeedCase{"ClearedWithSpeedUp", 2, true, true, false, BattleType::正常, 4, 2},
                      SpeedCase{"ClearedWithoutSpeedUp", 2, true, false, false, BattleType::正常, 4, 1},
                      SpeedCase{"Idle", 2, false, false, false, BattleType::挂机, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BattleSpeedTest, TheSpeedButtonIsRefusedUntilTheLevelIsCleared) {
  Options options;
  options.levelId = 2;
  World world(options);
  ASSERT_TRUE(world.ok());
  battle_test::CapturedFeedback feedback;
  world.Begin();
  // Ends the fast-forward first. Until then the scale is 4, which would hide what the button does.
  world.battle().SetTrueBattle();
  world.battle().ChangeJiasu();
  ASSERT_EQ(feedback.prompts.size(), 1u);
  EXPECT_EQ(feedback.prompts[0], "通关后解锁加速");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(world.save().isJiasu);
}

TEST(BattleSpeedTest, TheSpeedButtonTogglesThePlayersChoiceOnceCleared) {
  Options options;
  options.levelId = 2;
  options.editSave = [](Save& save) { save.overLevels.push_back(2); };
  World world(options);
  ASSERT_TRUE(world.ok());
  battle_test::CapturedView view;
  world.Begin();
  world.battle().SetTrueBattle();
  world.battle().ChangeJiasu();
  EXPECT_TRUE(world.save().isJiasu);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
  world.battle().ChangeJiasu();
  EXPECT_FALSE(world.save().isJiasu);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(view.jiasuRefreshes, 3) << "the first attack and both presses refresh the label";
}

TEST(BattleSpeedTest, TheFirstUnitToAttackEndsTheFastForward) {
  Options options;
  options.levelId = 2;
  World world(options);
  ASSERT_TRUE(world.ok());
  world.Begin();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 4);
  // Frames run until the units meet by themselves. The bound of 3600 frames turns a battle without
  // any attack into a failed check instead of an endless loop.
  for (int i = 0; i < 60 * 60 && !world.battle().TrueBattle(); ++i) world.Frame();
  EXPECT_TRUE(world.battle().TrueBattle()) << "the player's hero met the first enemies";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
