/*
 * Ends battles by win, loss or exit and checks what is paid into the save against what the view is
 * told. Most tests write their own level rows, which LevelText turns into the table that
 * StartLevel loads; kills then earn experience and money, and the end of the battle shares,
 * rounds, draws, sells and unlocks. Normal battles report one result, idle ones a text summary
 * followed by the next battle. Where a reward is random, the test scripts the numbers or replays a
 * seed, so the generator has to be installed just before the battle ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/progress/ProgressFixture.h"
#include "data/EquipItem.h"
#include "data/ExperienceManager.h"
#include "data/ItemManager.h"
#include "engine/Random.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/UnityUtils.h"
#include "player/HeroManager.h"

namespace progress_test {
namespace {

// Items of the shipped table: four strengthening stones (props) and an equipment piece.
constexpr int kStone1 = 63;
constexpr int kStone2 = 64;
constexpr int kStone3 = 65;
constexpr int kStone4 = 66;
constexpr int kSword = 111;
// The id under which the player stands in the formation; the matching Role is save().player, not
// an entry of save().roles.
constexpr int kPlayer = 45;

// One main-line level row: an enemy due after nine minutes and the given columns.
struct LevelRow {
  int levelId = 1;
  // Groups are joined by @. A group is its chance in percent, then !, then entries joined by $,
  // each entry being item&count&weight: 50!63&2&30$64&1&70 is a 50% group of two entries.
  std::string rewards = "";
  int buildId = 0;
  std::string yuanzhus = "";
  bool join = false;
  // Ids joined by #, as in 60#102.
  std::string duihuanIds = "";
};

// The cells of each row must keep the order of the header. Values are written unquoted, so none of
// them may contain a comma.
std::string LevelText(const std::vector<LevelRow>& rows) {
  std::string text =
      "LevelId,LevelName,levelDesc,buildId,LevelItems,RewardDatas,YuanzhuDatas,join,DuihuanIds\n";
  for (const LevelRow& r : rows) {
    text += std::to_string(r.levelId) + ",测试,," + std::to_string(r.buildId) + "," +
            battle_test::EntryText({.minute = 9}) + "," + r.rewards + "," + r.yuanzhus + "," +
            (r.join ? "1" : "0") + "," + r.duihuanIds + "\n";
  }
  return text;
}

// A reinforcement row of the level table for a role, with no skills.
std::string YuanzhuRow(int roleId) {
  return std::to_string(roleId) + "!100!0!0!100!50!0!0!0!0!0!0!0!0";
}

// Counts the emissions of one event while it lives.
class EventCount {
 public:
  explicit EventCount(std::string_view name)
      : name_(name), action_([this](std::string_view, const std::any&) { ++count; }) {
    EventManager::Instance().AddListener(name_, action_);
  }
  ~EventCount() { EventManager::Instance().RemoveListener(name_, action_); }
  // The listener captured this object's address, so a copy would keep counting into the original
  // and its destructor would remove a listener it never added.
  EventCount(const EventCount&) = delete;
  EventCount& operator=(const EventCount&) = delete;

  int count = 0;

 private:
  // An own copy of the name, because the constructor receives a view and the destructor needs the
  // name again.
  std::string name_;
  EventManager::EventAction action_;
};

int ItemCount(int itemId) {
  return GameManager::Instance().ItemCount(itemId);
}

class BattleResultsTest : public ProgressTest {
 protected:
  // The battle begins at the first row, so rows must not be empty; {{}} is one row of defaults.
  // The edit runs after the fixture has emptied the formation, so a test that needs heroes in it
  // sets battleRoleIds there.
  void StartLevel(const std::vector<LevelRow>& rows, BattleType battleType = BattleType::正常,
                  std::function<void(Save&)> edit = {}) {
    Setup setup;
    setup.levels = LevelText(rows);
    setup.levelId = rows.front().levelId;
    setup.battleType = battleType;
    setup.editSave = std::move(edit);
    Start(setup);
  }

  const ProgressView::Result& OnlyResult() {
    EXPECT_EQ(view().results.size(), 1u);
    // The size check above does not stop the test, so at() throws on an empty list instead of
    // reading past its end.
    return view().results.at(0);
  }
};

// ---- experience ----

TEST_F(BattleResultsTest, ExperienceIsSharedByCeilingAmongHeroesBelowTheHighestLevel) {
  StartLevel({{}}, BattleType::正常, [](Save& s) {
    s.roles.push_back(std::make_shared<Role>(HeroManager::CreateRole(kPlainHero)));
    s.roles.push_back(std::make_shared<Role>(HeroManager::CreateRole(kHaloTalentHero)));
    // Index 1 is the hero pushed last, provided the new save owned no roles before. At the top
    // level this hero is left out of the sharing.
    s.roles[1]->roleLevel = ExperienceManager::Instance().MaxLevel();
    // 13 is in the formation but not owned.
    s.battleRoleIds = {kPlayer, 13, kHaloTalentHero, kPlainHero, 0};
  });
  const int need = ExperienceManager::Instance().ExperienceValue(1);
  ASSERT_GT(need, 6);
  // Three short of the level: a share of 6 reaches need + 3, which gives level 2 with 3 left over.
  // The assertion above keeps the player, starting at 0, from levelling with the same 6.
  GameManager::Instance().GetRole(kPlainHero)->experience = need - 3;
  battle().KillEnemy(10.2f, 0);
  battle().BattleLose();
  // Two sharers: ceil(10.2 / 2) = 6 each.
  const ProgressView::Result& result = OnlyResult();
  // The total is rounded by itself, ceil(10.2) = 11, so it differs from the sum of the shares, 6 +
  // 6 = 12.
  EXPECT_EQ(result.experience, 11);
  // Rows follow the formation: role, experience needed, value before, value after, levelled up.
  // The value after is not yet reduced by the level's cost, hence need + 3 here and 3 in the save.
  EXPECT_EQ(result.experiences,
            (std::vector<BattleRoleExperience>{{kPlayer, need, 0, 6, false},
                                               {kPlainHero, need, need - 3, need + 3, true}}));
  EXPECT_EQ(save().player->experience, 6);
  const std::shared_ptr<Role> hero = GameManager::Instance().GetRole(kPlainHero);
  EXPECT_EQ(hero->roleLevel, 2);
  EXPECT_EQ(hero->experience, 3);
  EXPECT_EQ(GameManager::Instance().GetRole(kHaloTalentHero)->experience, 0)
      << "a hero at the top gains nothing";
}

TEST_F(BattleResultsTest, AFormationWithoutSharersGainsNothing) {
  StartLevel({{}}, BattleType::正常, [](Save& s) {
    s.battleRoleIds = {kPlayer, 0, 0, 0, 0};
    // With the player at the top and the other slots empty there are no sharers, so the 9
    // experience is divided among nobody.
    s.player->roleLevel = ExperienceManager::Instance().MaxLevel();
  });
  const int maxLevel = ExperienceManager::Instance().MaxLevel();
  battle().KillEnemy(9, 0);
  battle().BattleLose();
  EXPECT_TRUE(OnlyResult().experiences.empty());
  EXPECT_EQ(save().player->experience, 0);
  EXPECT_EQ(save().player->roleLevel, maxLevel);
}

// ---- reward draws ----

struct DrawCase {
  const char* name;
  std::string rewards = "";
  // The numbers the random source returns, in the order the draws ask for them.
  std::vector<int> script;
  std::vector<std::pair<int, int>> items;
};

class BattleRewardDrawTest : public BattleResultsTest, public ::testing::WithParamInterface<DrawCase> {};

// ByWeight rolls 50, just within the rate of 50, then 31, which passes the first weight of 30 and
// falls to the second entry. NoChance scripts one number for two groups: the rate of 0 asks for
// none, and 41 misses the rate of 40. When no weight is positive the number is an entry's index
// from 0, so 1 takes the second entry.
TEST_P(BattleRewardDrawTest, EachGroupRollsItsChanceThenDrawsOneEntryByWeight) {
  const DrawCase& c = GetParam();
  StartLevel({{.rewards = c.rewards}});
  engine::ScriptedRandom random;
  engine::ScopedRandomOverride use(random);
  for (int value : c.script) random.PushInt(value);
  battle().BattleWin();
  EXPECT_TRUE(random.Exhausted()) << "every scripted draw was used";
  std::vector<std::pair<int, int>> items;
  for (const std::shared_ptr<Item>& item : battle().Items())
    items.emplace_back(item->itemId, item->itemCount);
  EXPECT_EQ(items, c.items);
  for (const auto& [itemId, count] : c.items) EXPECT_EQ(ItemCount(itemId), count) << "paid into the bag";
  EXPECT_EQ(OnlyResult().items.size(), c.items.size());
}

// A chance roll draws 1..100 and succeeds at or below the rate (a rate of 100 draws nothing); a
// weighted draw takes r in 1..total and the first entry whose running sum reaches r.
INSTANTIATE_TEST_SUITE_P(
    Groups, BattleRewardDrawTest,
    ::testing::Values(
        DrawCase{"ByWeight", "50!63&2&30$64&1&70", {50, 31}, {{kStone2, 1}}},
        DrawCase{"FirstEntryAtItsWeight", "50!63&2&30$64&1&70", {1, 30}, {{kStone1, 2}}},
        DrawCase{"ChanceMissed", "50!63&2&30$64&1&70", {51}, {}},
        DrawCase{"CertainGroupsInOrder", "100!63&1&1@100!65&3&1", {1, 1}, {{kStone1, 1}, {kStone3, 3}}},
        DrawCase{"ZeroWeightsDrawUniformly", "100!65&3&0$66&1&0", {1}, {{kStone4, 1}}},
        DrawCase{"NegativeWeightsDrawUniformly", "100!63&1&-5$64&1&-5", {0}, {{kStone1, 1}}},
        DrawCase{"NoChance", "0!63&1&1@40!64&1&1", {41}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleResultsTest, AWinPaysTheEarnedMoneyRoundedUp) {
  StartLevel({{}});
  const int before = save().jinqian;
  battle().KillEnemy(0, 12.1f);
  battle().BattleWin();
  EXPECT_EQ(save().jinqian, before + 13);
  EXPECT_EQ(OnlyResult().jinqian, 13);
}

TEST_F(BattleResultsTest, ALostBattlePaysAndShowsNoMoneyAndNoRewards) {
  // A certain group with one entry would pay on a win, so its absence comes from the loss and not
  // from chance.
  StartLevel({{.rewards = "100!63&1&1"}});
  const int before = save().jinqian;
  battle().KillEnemy(0, 7.5f);
  battle().BattleLose();
  EXPECT_EQ(save().jinqian, before);
  EXPECT_EQ(ItemCount(kStone1), 0);
  const ProgressView::Result& result = OnlyResult();
  EXPECT_EQ(result.battleResult, BattleResult::Fail);
  EXPECT_EQ(result.jinqian, 0);
  EXPECT_TRUE(result.items.empty());
}

// ---- equipment and automatic sale ----

// The price of the piece the draw of a one-entry group makes from this seed.
int SoldPrice(uint64_t seed, int level) {
  engine::Random replay(seed);
  engine::ScopedRandomOverride use(replay);
  // Stands for the weighted draw among a total weight of 1, which comes before the piece is made.
  // A chance of 100 draws nothing, so CreateItem then reads the same part of the stream as in the
  // battle.
  UnityUtils::Range(1, 1);
  const std::unique_ptr<Item> piece = ItemManager::Instance().CreateItem(kSword, level);
  return piece ? ItemManager::SellPrice(*piece) : -1;
}

// All six settings are on, so the sale does not depend on what the seed rolls.
void AutoSellEverything(Save& s) {
  s.setting.autoSellLevel0 = s.setting.autoSellLevel1 = s.setting.autoSellLevel2 = true;
  s.setting.autoSellLevel3 = s.setting.autoSellLevel4 = s.setting.autoSellLevel5 = true;
}

TEST_F(BattleResultsTest, EquipmentComesAtTheStageLevelIntoTheBag) {
  StartLevel({{.levelId = 7, .rewards = "100!111&1&1"}});
  battle().BattleWin();
  ASSERT_EQ(battle().Items().size(), 1u);
  const auto* piece = dynamic_cast<const EquipItem*>(battle().Items()[0].get());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->level, 7);
  ASSERT_EQ(save().equipItems.size(), 1u);
  EXPECT_EQ(save().equipItems[0].get(), piece) << "the piece shown is the piece kept";
}

TEST_F(BattleResultsTest, AutomaticSaleSellsThePieceAndTheResultShowsOnlyTheEarnedMoney) {
  StartLevel({{.rewards = "100!111&1&1"}}, BattleType::正常, AutoSellEverything);
  constexpr uint64_t kSeed = 77;
  const int price = SoldPrice(kSeed, 1);
  ASSERT_GT(price, 0);
  const int before = save().jinqian;
  battle().KillEnemy(0, 4);
  // A second generator from the same seed, installed after the kill so that the reward draws start
  // at its first number. The price was worked out earlier with a generator of its own, which left
  // this one untouched.
  engine::Random stream(kSeed);
  engine::ScopedRandomOverride use(stream);
  battle().BattleWin();
  EXPECT_TRUE(save().equipItems.empty());
  EXPECT_TRUE(battle().Items().empty());
  // The save receives both the earned 4 and the price of the piece, while the result window is
  // told just the 4.
  EXPECT_EQ(save().jinqian, before + 4 + price);
  EXPECT_EQ(OnlyResult().jinqian, 4);
}

// ---- idle mode ----

TEST_F(BattleResultsTest, AnIdleWinSummarisesMoneyWithTheSaleExperienceAndItems) {
  // The equipment group has to come first: SoldPrice replays the stream from its start, and a draw
  // for the stones before it would shift the piece's rolls.
  StartLevel({{.rewards = "100!111&1&1@100!63&2&1"}}, BattleType::挂机, AutoSellEverything);
  constexpr uint64_t kSeed = 5;
  const int price = SoldPrice(kSeed, 1);
  battle().KillEnemy(5.5f, 12.4f);
  engine::Random stream(kSeed);
  engine::ScopedRandomOverride use(stream);
  battle().BattleWin();
  ASSERT_EQ(view().summaries.size(), 1u);
  // Money is ceil(12.4) = 13 plus the sale, experience ceil(5.5) = 6. The sold piece has no line
  // of its own.
  EXPECT_EQ(view().summaries[0], "金钱 + " + std::to_string(13 + price) + "\n经验 + 6\n" +
                                     ItemManager::Instance().ItemNameWithColor(kStone1) + " + 2");
  EXPECT_TRUE(view().results.empty()) << "no result window in idle mode";
}

TEST_F(BattleResultsTest, AnIdleLossSummarisesOnlyTheExperience) {
  StartLevel({{}}, BattleType::挂机);
  // The 9 money is lost with the battle, so the summary has no money line.
  battle().KillEnemy(2, 9);
  battle().BattleLose();
  EXPECT_EQ(view().summaries, (std::vector<std::string>{"经验 + 2"}));
}

TEST_F(BattleResultsTest, AnIdleBattleThatEarnedNothingShowsNoSummary) {
  StartLevel({{}}, BattleType::挂机);
  battle().BattleLose();
  EXPECT_TRUE(view().summaries.empty());
}

TEST_F(BattleResultsTest, AnIdleBattleIsSavedClosedAndTheSameLevelBeginsASecondLater) {
  StartLevel({{}}, BattleType::挂机);
  const std::filesystem::path file = SaveManager::Instance().Folder().PathOf("Data.sys");
  for (int round = 1; round <= 3; ++round) {
    ASSERT_EQ(battle().GuajiBattleCount(), round);
    battle().KillEnemy(0, 1);
    battle().BattleWin();
    EXPECT_TRUE(std::filesystem::exists(file)) << "written after battle " << round;
    // Removed so that the next round's check proves a new write and not the file of this round.
    std::filesystem::remove(file);
    EXPECT_FALSE(battle().owner().activeSelf()) << "closed";
    const int shows = view().shows;
    world_->Frames(5);
    EXPECT_EQ(view().shows, shows) << "not before the second is over";
    // Waits for the next battle to show itself, with 240 frames as the limit so that a run that
    // never goes on fails instead of hanging.
    for (int frame = 0; frame < 240 && view().shows == shows; ++frame) world_->Frame();
    EXPECT_EQ(view().shows, shows + 1);
    EXPECT_TRUE(battle().owner().activeSelf());
    EXPECT_EQ(battle().GetBattleType(), BattleType::挂机);
    EXPECT_EQ(battle().LevelId(), 1);
  }
  // The starting 100 plus one from the single kill of each of the three rounds.
  EXPECT_EQ(save().jinqian, 100 + 3) << "each battle paid once";
}

TEST_F(BattleResultsTest, AFailedIdleSaveIsReported) {
  StartLevel({{}}, BattleType::挂机);
  // An ordinary file where the save folder should be, so nothing can be written beneath it. It is
  // set after StartLevel, which chooses a working folder of its own.
  const std::filesystem::path blocker = test_support::ScratchDir("progress") / "not-a-folder";
  std::ofstream(blocker) << "x";
  SaveManager::Instance().SetFolder(platform::DataFolder(blocker));
  battle_test::CapturedFeedback feedback;
  battle().KillEnemy(0, 1);
  battle().BattleWin();
  EXPECT_EQ(feedback.prompts, (std::vector<std::string>{"挂机收益未能写入存档"}));
}

TEST_F(BattleResultsTest, ARegionIdleRunStopsWhenTheTicketsRunOut) {
  Setup setup;
  setup.levelId = 2;
  setup.levelItemType = LevelItemType::江湖;
  setup.battleType = BattleType::挂机;
  // Begin spends a ticket, so both must be in the bag before it. One is left during the first
  // battle and none during the second.
  setup.beforeBegin = [] { GameManager::Instance().AddItem(ItemManager::Instance().TiaozhanItemId(), 2); };
  Start(setup);
  battle_test::CapturedFeedback feedback;
  const int ticket = ItemManager::Instance().TiaozhanItemId();
  EXPECT_EQ(ItemCount(ticket), 1);
  battle().BattleLose();
  world_->Frames(240);
  EXPECT_EQ(ItemCount(ticket), 0) << "the second battle spent the second ticket";
  EXPECT_EQ(view().battleEnds, 0);
  battle().BattleLose();
  world_->Frames(240);
  EXPECT_EQ(view().battleEnds, 1) << "no third ticket";
  EXPECT_EQ(feedback.prompts,
            (std::vector<std::string>{ItemManager::Instance().ItemNameWithColor(ticket) + "数量不足"}));
}

// ---- leaving from the settings ----

TEST_F(BattleResultsTest, LeavingBeforeEarningEndsTheBattleAtOnce) {
  StartLevel({{}}, BattleType::挂机);
  // No kill came before, so there is nothing to settle and neither a result nor a summary is
  // shown.
  battle().BattleExit();
  EXPECT_EQ(view().battleEnds, 1);
  EXPECT_TRUE(view().results.empty());
  EXPECT_TRUE(view().summaries.empty());
}

TEST_F(BattleResultsTest, LeavingAfterEarningEndsAnIdleRunWithTheLossResult) {
  StartLevel({{}}, BattleType::挂机);
  // One point of experience is enough to count as earned, so the exit is settled as a loss.
  battle().KillEnemy(1, 0);
  battle().BattleExit();
  EXPECT_EQ(battle().GetBattleType(), BattleType::正常);
  EXPECT_EQ(OnlyResult().battleResult, BattleResult::Fail);
  EXPECT_TRUE(view().summaries.empty());
  const int shows = view().shows;
  world_->Frames(240);
  EXPECT_EQ(view().shows, shows) << "no next battle";
  EXPECT_EQ(view().battleEnds, 0) << "the result window ends it";
}

// ---- first clears ----

TEST_F(BattleResultsTest, AFirstClearUnlocksRecordsAndAdvancesAndAClearAgainDoesNothingNew) {
  // The second row gives the save a level to advance to.
  StartLevel({{.buildId = 7,
               .yuanzhus = YuanzhuRow(kPlainHero) + "@" + YuanzhuRow(kHaloTalentHero),
               .join = true,
               .duihuanIds = "60#102"},
              {.levelId = 2}},
             BattleType::正常, [](Save& s) {
               s.battleRoleIds = {kPlayer, 0, 0, 0, 0};
             });
  EventCount messagePoints(EventText::RefreshMessagePoint);
  battle().BattleWin();
  EXPECT_EQ(save().unlockBuildIds, (std::vector<int32_t>{7}));
  EXPECT_EQ(save().unlockDuihuanIds, (std::vector<int32_t>{60, 102}));
  // 关卡 0 × 10,000,000 + level 1 × 10,000 + kind × 1,000 + id, newest first.
  EXPECT_EQ(save().messages, (std::vector<int32_t>{11102, 11060, 10007}));
  EXPECT_TRUE(GameManager::Instance().HaveXiake(kPlainHero));
  EXPECT_TRUE(GameManager::Instance().HaveXiake(kHaloTalentHero));
  // The joining heroes take the first empty slots, in the order of the row.
  EXPECT_EQ(save().battleRoleIds, (std::array<int32_t, 5>{kPlayer, kPlainHero, kHaloTalentHero, 0, 0}));
  EXPECT_EQ(view().joins, (std::vector<std::vector<JoinData>>{
                              {{RoleType::侠客, kPlainHero}, {RoleType::侠客, kHaloTalentHero}}}));
  EXPECT_EQ(save().overLevels, (std::vector<int32_t>{1}));
  EXPECT_EQ(save().level, 2);
  EXPECT_EQ(messagePoints.count, 1);

  // Reading takes building 7's message off the list. The second win runs against a save that
  // already holds the unlock, so the message must not return, though the refresh event is sent
  // again.
  GameManager::Instance().RedMessage(10007);
  world_->Begin();
  battle().BattleWin();
  EXPECT_EQ(save().messages, (std::vector<int32_t>{11102, 11060})) << "a read message is not brought back";
  EXPECT_EQ(save().unlockBuildIds.size(), 1u);
  EXPECT_EQ(save().overLevels, (std::vector<int32_t>{1}));
  EXPECT_EQ(save().level, 2) << "no second advance";
  EXPECT_EQ(view().joins.size(), 1u);
  EXPECT_EQ(messagePoints.count, 2);
}

TEST_F(BattleResultsTest, AnUnlockHeldAlreadyBringsNoMessage) {
  StartLevel({{.buildId = 7, .duihuanIds = "60"}}, BattleType::正常, [](Save& s) {
    // Both unlocks of the row are held before the win, so neither counts as new.
    s.unlockBuildIds = {7};
    s.unlockDuihuanIds = {60};
  });
  battle().BattleWin();
  EXPECT_TRUE(save().messages.empty());
}

TEST_F(BattleResultsTest, ARegionClearUnlocksItsDungeonsBuildingsAndExchanges) {
  Setup setup;
  setup.levelId = 2;
  setup.levelItemType = LevelItemType::江湖;
  setup.beforeBegin = [] { GameManager::Instance().AddItem(ItemManager::Instance().TiaozhanItemId(), 1); };
  Start(setup);
  EventCount regionRefreshes(EventText::JianghuRefresh);
  battle().BattleWin();
  // The shipped dungeon 2 unlocks building 7 and exchange 102: 江湖 1 × 10,000,000 + region 2 × 10,000 + ...
  EXPECT_EQ(save().unlockBuildIds, (std::vector<int32_t>{7}));
  EXPECT_EQ(save().unlockDuihuanIds, (std::vector<int32_t>{102}));
  // Exchange 102 gives 10,000,000 + 20,000 + 1,000 + 102 = 10,021,102; building 7 is kind 0 and
  // gives 10,020,007. The clear is recorded among the regions, so the main-line list and level
  // stay as they were.
  EXPECT_EQ(save().messages, (std::vector<int32_t>{10021102, 10020007}));
  EXPECT_EQ(save().overJianghus, (std::vector<int32_t>{2}));
  EXPECT_TRUE(save().overLevels.empty());
  EXPECT_EQ(save().level, 1);
  EXPECT_EQ(regionRefreshes.count, 1);
}

}  // namespace
}  // namespace progress_test
