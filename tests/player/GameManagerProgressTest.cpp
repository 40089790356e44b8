#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "foundation/Param.h"

namespace {

const std::string R = "<color=#A62A2A>";
const std::string E = "</color>";

class GameManagerProgressTest : public PlayerTest {};

TEST_F(GameManagerProgressTest, LevelToNextStopsAtTheLastLevel) {
  const int count = LevelManager::Instance().LevelCount();
  ASSERT_GT(count, 1);
  LogLines log;
  S().level = 1;
  Game().LevelToNext();
  EXPECT_EQ(S().level, 2);
  EXPECT_TRUE(log.Has("isTheEnd:False"));
  EXPECT_TRUE(log.Has("level:1"));
  EXPECT_TRUE(log.Has("_levelDatasCount:" + std::to_string(count)));
  S().level = count;
  Game().LevelToNext();
  EXPECT_EQ(S().level, count);
  EXPECT_TRUE(log.Has("isTheEnd:True"));
}

TEST_F(GameManagerProgressTest, LevelSteppingStaysWithinTheClearedLevels) {
  struct Case {
    const char* op;
    std::vector<int32_t> cleared;
    int level;
    int expected;
  };
  const Case cases[] = {
      {"next", {1, 2, 3}, 5, 4}, {"next", {1, 2, 3}, 2, 3}, {"next", {1, 2, 3}, 3, 4},
      {"next", {1, 2, 3}, 4, 4}, {"next", {}, 1, 1},        {"pre", {1, 2, 3}, 1, 1},
      {"pre", {1, 2, 3}, 4, 3},  {"pre", {}, 4, 4},
  };
  for (const Case& c : cases) {
    S().overLevels = c.cleared;
    S().level = c.level;
    if (std::string(c.op) == "next") {
      Game().NextLevel();
    } else {
      Game().PreLevel();
    }
    EXPECT_EQ(S().level, c.expected) << c.op << " from " << c.level;
  }
}

class GameManagerUpgradeTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ReplaceTables();
    // Track 基地生命 with four rows and 部队数量 with two; the others have none.
    ASSERT_TRUE(ImportantManager::Instance().InitFromText(TableText({
        "1,0,0,0,0,0,0,0,0,0,0,0",
        "2,0,0,1050,100,0,38,2,0,0,0,0",
        "3,5,0,2000,300,0,38,1,37,3,0,0",
        "4,10,0,3000,500,0,0,0,0,0,0,0",
        "5,0,3,0,0,0,0,0,0,0,0,0",
        "6,0,3,150,0,0,0,0,0,0,0,0",
    })));
  }
};

TEST_F(GameManagerUpgradeTest, WhetherTheNextLevelMayBeBought) {
  struct Case {
    ImportantLevelType type;
    int level;
    std::vector<int32_t> cleared;
    ImportantState expected;
  };
  const Case cases[] = {
      {ImportantLevelType::基地生命, 3, {}, ImportantState::已达上限},
      {ImportantLevelType::基地生命, 7, {}, ImportantState::已达上限},
      {ImportantLevelType::基地生命, 0, {}, ImportantState::可升级},
      {ImportantLevelType::基地生命, 1, {}, ImportantState::未解锁},
      {ImportantLevelType::基地生命, 1, {1, 2, 3, 4}, ImportantState::未解锁},
      {ImportantLevelType::基地生命, 1, {1, 2, 3, 4, 5}, ImportantState::可升级},
      {ImportantLevelType::基地生命, 2, {9, 10}, ImportantState::可升级},
      {ImportantLevelType::基地防御, 0, {}, ImportantState::已达上限},
      {static_cast<ImportantLevelType>(9), 0, {}, ImportantState::已达上限},
  };
  for (const Case& c : cases) {
    S().overLevels = c.cleared;
    EXPECT_EQ(Game().AbleImportantLevelUp(c.type, c.level), c.expected)
        << static_cast<int>(c.type) << " at " << c.level << " with " << c.cleared.size() << " cleared";
  }
}

TEST_F(GameManagerUpgradeTest, BuyingChecksMoneyThenItemsInOrder) {
  struct Case {
    const char* what;
    int level;
    int money;
    int wood;
    int tokens;
    std::string prompt;
  };
  const Case cases[] = {
      {"money first", 1, 299, 0, 0, "金钱数量不足"},
      {"then item 1", 1, 300, 0, 0, "木材数量不足"},
      {"then item 2", 1, 300, 1, 2, "燕南飞的信物数量不足"},
  };
  for (const Case& c : cases) {
    S().importantHp = c.level;
    S().jinqian = c.money;
    S().propItems.clear();
    Game().AddItem(38, c.wood);
    Game().AddItem(37, c.tokens);
    feedback_.prompts.clear();
    EXPECT_FALSE(Game().ImportantLevelUp(ImportantLevelType::基地生命)) << c.what;
    EXPECT_EQ(feedback_.prompts, std::vector<std::string>{c.prompt}) << c.what;
    EXPECT_EQ(S().jinqian, c.money) << c.what << ": nothing charged";
    EXPECT_EQ(Game().ItemCount(38), c.wood) << c.what;
    EXPECT_EQ(Game().ItemCount(37), c.tokens) << c.what;
    EXPECT_EQ(S().importantHp, c.level) << c.what;
  }
}

TEST_F(GameManagerUpgradeTest, BuyingPaysAndRaisesTheTrack) {
  S().importantHp = 1;
  S().jinqian = 1000;
  Game().AddItem(38, 5);
  Game().AddItem(37, 3);
  EXPECT_TRUE(Game().ImportantLevelUp(ImportantLevelType::基地生命));
  EXPECT_EQ(S().importantHp, 2);
  EXPECT_EQ(S().jinqian, 700);
  EXPECT_EQ(Game().ItemCount(38), 4);
  EXPECT_EQ(Game().ItemCount(37), 0);
  EXPECT_EQ(feedback_.prompts, std::vector<std::string>{"基地生命升级成功!"});
}

TEST_F(GameManagerUpgradeTest, BuyingIgnoresTheUnlockLevel) {
  S().importantHp = 2;
  S().jinqian = 500;
  EXPECT_TRUE(Game().ImportantLevelUp(ImportantLevelType::基地生命));
  EXPECT_EQ(S().importantHp, 3);
}

TEST_F(GameManagerUpgradeTest, BuyingPastTheLastRowFailsSilently) {
  S().importantHp = 3;
  S().jinqian = 5000;
  EXPECT_FALSE(Game().ImportantLevelUp(ImportantLevelType::基地生命));
  EXPECT_FALSE(Game().ImportantLevelUp(static_cast<ImportantLevelType>(9)));
  EXPECT_TRUE(feedback_.prompts.empty());
  EXPECT_EQ(S().jinqian, 5000);
}

TEST_F(GameManagerUpgradeTest, UpgradeEffectsRoundUp) {
  EXPECT_EQ(Game().ImportantHp(), Param::DefaultImportantHp);
  EXPECT_EQ(Game().BuduiCount(), Param::BuduiCount);
  S().importantHp = 1;
  S().importantBuduiCount = 1;
  EXPECT_EQ(Game().ImportantHp(), Param::DefaultImportantHp + 11);
  EXPECT_EQ(Game().BuduiCount(), Param::BuduiCount + 2);
  S().importantHp = 2;
  EXPECT_EQ(Game().ImportantHp(), Param::DefaultImportantHp + 31);
  EXPECT_EQ(Game().ImportantDef(), Param::DefaultImportantDef);
  EXPECT_EQ(Game().XunlianLevel(), 0);
  EXPECT_EQ(Game().BattleJinqian(), 0);
}

TEST_F(GameManagerProgressTest, MessageIdsEncodeTheirVictory) {
  Game().AddMessage(LevelItemType::关卡, 12, 0, 7);
  Game().AddMessage(LevelItemType::江湖, 3, 1, 25);
  Game().AddDuihuanBuduiMessage(7);
  EXPECT_EQ(S().messages, (std::vector<int32_t>{30000007, 10031025, 120007}));
}

TEST_F(GameManagerProgressTest, AMessageIsKeptOnce) {
  Game().AddMessage(LevelItemType::关卡, 12, 0, 7);
  Game().AddMessage(LevelItemType::关卡, 2, 0, 1);
  Game().AddMessage(LevelItemType::关卡, 12, 0, 7);
  Game().AddDuihuanBuduiMessage(7);
  Game().AddDuihuanBuduiMessage(7);
  EXPECT_EQ(S().messages, (std::vector<int32_t>{30000007, 20001, 120007}));
}

TEST_F(GameManagerProgressTest, IdsThatDoNotFitAreNotStored) {
  LogLines log;
  Game().AddMessage(LevelItemType::关卡, 1000, 0, 7);
  Game().AddMessage(LevelItemType::关卡, 12, 0, 1000);
  Game().AddMessage(LevelItemType::关卡, 12, 2, 7);
  Game().AddMessage(static_cast<LevelItemType>(2), 12, 0, 7);
  Game().AddDuihuanBuduiMessage(1000);
  EXPECT_TRUE(S().messages.empty());
  EXPECT_TRUE(log.Has("message: cannot encode"));
}

TEST_F(GameManagerProgressTest, ReadingAMessageMovesIt) {
  S().messages = {3, 2, 1};
  S().redMessages = {9};
  Game().RedMessage(2);
  EXPECT_EQ(S().messages, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(S().redMessages, (std::vector<int32_t>{2, 9}));
  Game().RedMessage(2);
  Game().RedMessage(7);
  EXPECT_EQ(S().messages, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(S().redMessages, (std::vector<int32_t>{2, 9}));
  S().messages = {9};
  Game().RedMessage(9);
  EXPECT_EQ(S().redMessages, (std::vector<int32_t>{2, 9})) << "read once";
}

TEST_F(GameManagerProgressTest, MessageTexts) {
  const std::string wave12 = "防守第" + R + "12" + E + "波进攻成功，";
  const std::string region2 = R + "狼牙谷" + E + "挑战成功，";
  struct Case {
    int id;
    std::string text;
  };
  const Case cases[] = {
      {120007, wave12 + R + "扩建" + E + "中解锁了" + R + "犬舍" + E + "。"},
      {10021001, region2 + R + "招募" + E + "中解锁了" + R + "燕南飞" + E + "。"},
      {10021021, region2 + R + "招募" + E + "中解锁了" + R + "獒犬" + E + "。"},
      {121031, wave12 + R + "兑换" + E + "中解锁了" + R + "挑战帖" + E + "。"},
      {121061, wave12 + R + "神秘商人" + E + "中解锁了" + R + "《回春术》" + E + "。"},
      {121999, wave12},
      {122007, wave12},
      {30000007, "招募" + R + "獒犬" + E + "成功，" + R + "扩建" + E + "中解锁了" + R + "犬舍" + E + "。"},
      {30001007, ""},
      {20000000, ""},
      {7, "防守第" + R + "0" + E + "波进攻成功，" + R + "扩建" + E + "中解锁了" + R + "犬舍" + E + "。"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameManager::MessageText(c.id), c.text) << c.id;
}

TEST_F(GameManagerProgressTest, DailyCountersResetAndCountDown) {
  Game().RefreshAdTime(1709294400);
  EXPECT_EQ(S().adData.RefreshTime, 1709294400);
  Game().RefreshAd();
  EXPECT_EQ(S().adData, (AdData{1709294400, 10, 5, 5, 5, false}));
  EXPECT_TRUE(SaveManager::Instance().HasSave());
  for (int index : {1, 2, 2, 3, 4, 4, 4, 0, 5, -1}) Game().RemoveAdTime(index);
  EXPECT_EQ(S().adData, (AdData{1709294400, 9, 3, 4, 2, false}));
}

TEST_F(GameManagerProgressTest, TheBuiltInGiftIsClaimedOnce) {
  EXPECT_TRUE(Game().GetLiBao(1));
  EXPECT_TRUE(S().adData.Libao1);
  EXPECT_TRUE(feedback_.errors.empty());
  EXPECT_FALSE(Game().GetLiBao(1));
  EXPECT_EQ(feedback_.errors, std::vector<std::string>{"兑换码已使用"});
  EXPECT_FALSE(Game().GetLiBao(2));
  EXPECT_EQ(feedback_.errors.size(), 1u);
}

TEST_F(GameManagerProgressTest, RunOnlyFlags) {
  Game().SetVip(true);
  Game().SetQq("https://example.com/g");
  EXPECT_TRUE(Game().IsVip());
  EXPECT_EQ(Game().QQNumber(), "https://example.com/g");
  Game().RefreshTapIdentifier("open", "union", "名字");
  EXPECT_EQ(Game().OpenId, "open");
  EXPECT_EQ(Game().UnionId, "union");
  EXPECT_EQ(Game().TapName, "名字");
}

}  // namespace
