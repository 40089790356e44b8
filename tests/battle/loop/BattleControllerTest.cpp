/*
 * Drives the battle from the outside: starting and closing it, feeding it taps and events, and
 * reading the result from captured views, the save and the engine. The BattleBeginTest cases build
 * a whole World from Options and call Begin or Close on it. The fixture cases place single units
 * and step frames to watch the destroy queue, the unit windows and the spawn position. The last
 * part closes the battle from within a unit's tick, when the loop over the units is still under
 * way.
 */
#include <gtest/gtest.h>

#include "battle/support/UnitFixture.h"
#include "battle/units/BattleRole.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "platform/SystemServices.h"
#include "player/GameManager.h"

namespace {

using battle_harness::Options;
using battle_harness::World;
using battle_test::CapturedFeedback;
using battle_test::CapturedView;
using battle_test::kTroop;

// Counts the item that a region battle takes as its entry price.
int TicketCount() {
  return GameManager::Instance().ItemCount(ItemManager::Instance().TiaozhanItemId());
}

// Options for a region battle. It gives no ticket, so a test that wants to get in must add some.
Options Region() {
  Options options;
  options.levelItemType = LevelItemType::江湖;
  return options;
}

TEST(BattleBeginTest, ARegionWithoutATicketEndsAtOnceAndTakesNothing) {
  World world(Region());
  ASSERT_TRUE(world.ok());
  // Both captures have to exist before Begin, because the prompt and the end of the battle are
  // reported during that call.
  CapturedFeedback feedback;
  CapturedView view;
  world.Begin();
  ASSERT_EQ(feedback.prompts.size(), 1u);
  EXPECT_EQ(feedback.prompts[0],
            ItemManager::Instance().ItemNameWithColor(ItemManager::Instance().TiaozhanItemId()) + "数量不足");
  EXPECT_EQ(view.battleEnds, 1);
  EXPECT_EQ(view.shows, 0);
  EXPECT_TRUE(world.battle().IsPause()) << "no battle started";
}

// Two tickets are given and one is left, which shows that exactly one is taken. The region id is
// read from the content, so the test does not depend on a fixed number.
TEST(BattleBeginTest, ARegionCostsOneTicket) {
  Options options = Region();
  World world(options);
  ASSERT_TRUE(world.ok());
  const std::vector<int> regions = JianghuManager::Instance().JianghuIds();
  ASSERT_FALSE(regions.empty());
  GameManager::Instance().AddItem(ItemManager::Instance().TiaozhanItemId(), 2);
  CapturedView view;
  world.battle().Begin(regions[0], LevelItemType::江湖, BattleType::正常, 0);
  EXPECT_EQ(TicketCount(), 1);
  EXPECT_EQ(view.shows, 1);
  EXPECT_FALSE(world.battle().IsPause());
  EXPECT_TRUE(platform::Services().keepScreenAwake());
}

TEST(BattleBeginTest, BeginLoadsTheFormationHeroesAtTheSpawnLine) {
  World world(Options{});
  ASSERT_TRUE(world.ok());
  world.Begin();
  Battle& battle = world.battle();
  ASSERT_EQ(battle.HeroIds().size(), 1u) << "the new player's own character";
  EXPECT_EQ(battle.HeroIds()[0], world.save().battleRoleIds[0]);
  ASSERT_EQ(battle.Actors().size(), 1u);
  EXPECT_EQ(battle.Actors()[0]->RoleType(), BattleRoleType::英雄);
  EXPECT_FLOAT_EQ(battle.Actors()[0]->Pos().y, -3);
  EXPECT_EQ(battle.GuajiBattleCount(), 1);
  EXPECT_EQ(battle.BattleResetTime(), 3);
}

TEST(BattleBeginTest, AFormationSlotWhoseHeroIsNotOwnedIsSkipped) {
  Options options;
  // Slot two names hero 3, whom this save does not own, and the zeros are empty slots. One hero is
  // left to load.
  options.editSave = [](Save& save) { save.battleRoleIds = {save.battleRoleIds[0], 3, 0, 0, 0}; };
  World world(options);
  ASSERT_TRUE(world.ok());
  world.Begin();
  EXPECT_EQ(world.battle().HeroIds().size(), 1u);
  EXPECT_EQ(world.battle().Actors().size(), 1u);
}

// The routine count is taken after a frame both times. A second Begin that started its routines
// next to the running ones would leave a higher count.
TEST(BattleBeginTest, BeginWhileABattleRunsStartsItsRoutinesOnce) {
  World world(Options{});
  ASSERT_TRUE(world.ok());
  world.Begin();
  world.Frame();
  const size_t routines = engine::Engine::Current().routines().runningCount();
  world.Begin();
  world.Frame();
  EXPECT_EQ(engine::Engine::Current().routines().runningCount(), routines);
}

TEST(BattleBeginTest, CloseDestroysEveryUnitHidesAndLetsTheScreenSleep) {
  World world(Options{});
  ASSERT_TRUE(world.ok());
  CapturedView view;
  world.Begin();
  Battle& battle = world.battle();
  engine::Ref<BattleRole> hero = battle.Actors()[0];
  // The hero is now due for destruction twice, through the queue and through Close. Close must
  // deal with both at once and leave no entry that a later frame would act on.
  battle.AddDestroyBattleRoleQueue(hero);
  battle.Close();
  EXPECT_FALSE(hero) << "destroyed at once with the rest";
  EXPECT_TRUE(battle.Actors().empty());
  EXPECT_FALSE(battle.owner().activeSelf());
  EXPECT_FALSE(platform::Services().keepScreenAwake());
  world.Frame();
  // No routine may outlive the battle, since it would go on working with units that are destroyed.
  EXPECT_EQ(engine::Engine::Current().routines().runningCount(), 0u);
}

class BattleControllerTest : public battle_test::UnitTest {};

// Three entries need three frames: the first unit, the empty entry of the second, then the third.
// An entry whose unit is already gone still uses up its frame.
TEST_F(BattleControllerTest, TheDestroyQueueTakesOneUnitAFrameAndSkipsTheGone) {
  CapturedView view;
  engine::Ref<BattleRole> first = Actor(kTroop, {-1, -3, 0});
  engine::Ref<BattleRole> second = Actor(kTroop, {0, -3, 0});
  engine::Ref<BattleRole> third = Enemy({1, 4, 0});
  battle().RemoveActor(first);
  battle().AddDestroyBattleRoleQueue(first);
  battle().AddDestroyBattleRoleQueue(second);
  battle().AddDestroyBattleRoleQueue(third);
  // Destroys the unit behind the queue's back; its entry stays in line but now refers to nothing.
  engine::Destroy(second->gameObject());
  world_->Frame();
  EXPECT_FALSE(first);
  EXPECT_EQ(view.buduiRefreshes, 1) << "a troop leaving refreshes the recruit counters";
  world_->Frame();
  EXPECT_TRUE(third) << "the gone entry took this frame's turn";
  world_->Frame();
  EXPECT_FALSE(third);
}

TEST_F(BattleControllerTest, TappingOneUnitOpensItsWindowAndTwoOverlappingOpenThePicker) {
  CapturedView view;
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  // PressPosition expects screen coordinates, so a point in the world is sent through the camera
  // first.
  auto tap = [&](engine::Vector3 world) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    battle().PressPosition({screen.x, screen.y});
  };
  engine::Ref<BattleRole> alone = Actor(kTroop, {-1, -1, 0});
  Actor(kTroop, {1, 1, 0});
  // Just 0.05 from the unit at x = 1, so a tap there touches both.
  engine::Ref<BattleRole> b = Enemy({1.05f, 1, 0});
  b->InvisibleSkills.push_back({1, 1});
  tap({-1, -1, 0});
  ASSERT_EQ(view.roleWindows.size(), 1u);
  EXPECT_EQ(view.roleWindows[0], alone);
  tap({1, 1, 0});
  ASSERT_EQ(view.pickers.size(), 1u);
  EXPECT_EQ(view.pickers[0].size(), 2u) << "both sides, the stealthed one too";
  tap({0, -4, 0});
  tap({3, 0, 0});
  EXPECT_EQ(view.roleWindows.size(), 1u) << "empty ground and outside the grid do nothing";
  EXPECT_EQ(view.pickers.size(), 1u);
}

// Two own units share the role, and the one placed first wins. A role that nobody on the field has
// opens no window at all.
TEST_F(BattleControllerTest, AHeroIconOpensTheWindowOfTheFirstOwnUnitWithThatRole) {
  CapturedView view;
  engine::Ref<BattleRole> first = Actor(kTroop, {-1, -3, 0});
  Actor(kTroop, {1, -3, 0});
  EventManager::Instance().Emit(EventText::BattleRoleIconClick, kTroop);
  ASSERT_EQ(view.roleWindows.size(), 1u);
  EXPECT_EQ(view.roleWindows[0], first);
  EventManager::Instance().Emit(EventText::BattleRoleIconClick, 9999);
  EXPECT_EQ(view.roleWindows.size(), 1u);
}

TEST_F(BattleControllerTest, ThePickerHandsOverTheUnitPicked) {
  CapturedView view;
  engine::Ref<BattleRole> unit = Actor(kTroop, {-1, -3, 0});
  EventManager::Instance().Emit(EventText::SelectRoleClick, unit);
  // The wrong payload type is not dropped: a window call still arrives, with an empty Ref, so
  // whoever takes it must cope with no unit.
  EventManager::Instance().Emit(EventText::SelectRoleClick, 5);
  ASSERT_EQ(view.roleWindows.size(), 2u);
  EXPECT_EQ(view.roleWindows[0], unit);
  EXPECT_FALSE(view.roleWindows[1]) << "a payload that is not a unit opens the window for none";
}

TEST_F(BattleControllerTest, OwnUnitsComeOnAtTheSpawnLineOrBelowTheWarningCell) {
  engine::Ref<BattleRole> enemy = Enemy({1.2f, -1, 0});
  battle().SetBattleInGird(*enemy);
  ASSERT_TRUE(battle().WarningGrid());
  const engine::Vector3 pos = battle().ActorCreatePosition();
  EXPECT_FLOAT_EQ(pos.y, -3);
  EXPECT_GE(pos.x, 1.2f - 0.4f - 0.0001f);
  EXPECT_LE(pos.x, 1.2f + 0.4f + 0.0001f);
  EXPECT_FALSE(battle().WarningGrid()) << "used once";
}

}  // namespace

namespace {

// A screen that closes the battle when a unit shows its first floating number: the number comes
// from inside that unit's own tick.
class ClosingView : public battle_test::CapturedView {
 public:
  // Keeps a Ref instead of the plain reference, so the callback can tell whether the battle object
  // still exists.
  explicit ClosingView(Battle& battle) : battle_(engine::RefTo(&battle)) {}
  // Records the number before closing, so the test can count it. Close deactivates the battle's
  // owner, and the activeSelf check therefore keeps a later number from closing it again.
  void ShowDamageItem(engine::Vector3 position, DamageItemType type, std::string_view value) override {
    CapturedView::ShowDamageItem(position, type, value);
    if (battle_ && battle_->owner().activeSelf()) battle_->Close();
  }

 private:
  engine::Ref<Battle> battle_;
};

class BattleTearDownTest : public battle_test::UnitTest {};

// Both units carry the same poison and would show their first number in the same frame. The first
// number closes the battle and destroys both, including the unit whose tick is still running. The
// loop must then stop before the second unit, or a second number would appear.
TEST_F(BattleTearDownTest, ClosingTheBattleInsideAUnitsTickLeavesEveryUnitAlone) {
  ClosingView view(battle());
  engine::Ref<BattleRole> first = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  engine::Ref<BattleRole> second = Enemy({1, 4.9f, 0}, 1000, BattleRoleType::英雄);
  first->AddBuff(Buff{BuffType::中毒, 10, 100, 1});
  second->AddBuff(Buff{BuffType::中毒, 10, 100, 1});
  // Just over one second at 60 frames a second, enough for the poison to act once.
  world_->Frames(61);
  EXPECT_EQ(view.numbers.size(), 1u) << "the second unit was gone before its tick";
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(battle().owner().activeSelf());
  // Runs on after the close, so anything that still held a destroyed unit would have a chance to
  // touch it.
  world_->Frames(3);
}

}  // namespace
