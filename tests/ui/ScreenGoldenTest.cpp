#include "GoldenFixture.h"
#include "battle/loop/BattleView.h"
#include "battle/progress/BattleRoleExperience.h"
#include "data/ImportantManager.h"
#include "ui/economy/GiftWindow.h"

namespace {

TEST_F(ScreenGoldenTest, BaseScreen) {
  windows().ShowMain();
  ExpectLooksAsKept("BaseScreen");
}

TEST_F(ScreenGoldenTest, LevelWindow) {
  windows().ShowMain();
  windows().LevelWindowShow(3, LevelItemType::关卡);
  ExpectLooksAsKept("LevelWindow");
}

TEST_F(ScreenGoldenTest, RegionWindow) {
  windows().ShowMain();
  windows().JianghuWindow();
  ExpectLooksAsKept("RegionWindow");
}

TEST_F(ScreenGoldenTest, ResultWindow) {
  windows().BattleWindowShow();
  const std::vector<std::shared_ptr<Item>> items = {Stack(63, 2), Stack(87, 1)};
  const std::vector<BattleRoleExperience> heroes = {{45, 100, 40, 75, false}, {3, 120, 100, 135, true}};
  BattleView::Current().ShowBattleWin(BattleResult::Win, 70, 45, items, heroes);
  ExpectLooksAsKept("ResultWindow");
}

// More rewards than the row holds: the row shows that it scrolls.
TEST_F(ScreenGoldenTest, ResultWindowWithManyRewards) {
  windows().BattleWindowShow();
  const std::vector<std::shared_ptr<Item>> items = {Stack(63, 2), Stack(87, 1), Stack(38, 3), Stack(68, 1)};
  const std::vector<BattleRoleExperience> heroes = {{45, 100, 40, 75, false}};
  BattleView::Current().ShowBattleWin(BattleResult::Win, 70, 45, items, heroes);
  ExpectLooksAsKept("ResultWindowWithManyRewards");
}

TEST_F(ScreenGoldenTest, ItemWindow) {
  S().propItems.clear();
  Stack(38, 12);
  Stack(68, 3);
  Stack(55, 40);
  windows().ShowMain();
  windows().ItemWindow();
  ExpectLooksAsKept("ItemWindow");
}

TEST_F(ScreenGoldenTest, SellAllWindow) {
  S().setting.sellAllEquip = true;
  S().setting.sellAllLevel0 = true;
  windows().ShowMain();
  windows().ItemWindow();
  Click("Main/Windows/ItemWindow/Content/ItemBox/SellAllBtn");
  ExpectLooksAsKept("SellAllWindow");
}

TEST_F(ScreenGoldenTest, DuihuanWindow) {
  windows().ShowMain();
  windows().DuihuanWindowShow(DuihuanType::物品);
  ExpectLooksAsKept("DuihuanWindow");
}

TEST_F(ScreenGoldenTest, DuihuanCountWindow) {
  Stack(38, 3);
  windows().ShowMain();
  windows().DuihuanWindowShow(DuihuanType::物品);
  Click("Main/Windows/DuihuanWindow/Content/Content/DuihuanItem3/Content/Btn");
  ExpectLooksAsKept("DuihuanCountWindow");
}

TEST_F(ScreenGoldenTest, XunfangWindow) {
  Game().AddDuihuanId(2);
  Game().AddDuihuanId(21);
  windows().ShowMain();
  windows().XunfangWindowShow();
  ExpectLooksAsKept("XunfangWindow");
}

TEST_F(ScreenGoldenTest, GiftWindow) {
  S().adData = AdData{1709308800, 10, 4, 5, 0, false};
  windows().ShowMain();
  driver_.Resolve("Main/Windows/MainWindow/Windows/GiftWindow")->GetComponent<GiftWindow>()->Show(1709308800);
  ExpectLooksAsKept("GiftWindow");
}

TEST_F(ScreenGoldenTest, ImportantWindow) {
  ASSERT_TRUE(ImportantManager::Instance().Init());
  S().importantHp = 2;
  S().importantBuduiHp = 1;
  windows().ShowMain();
  windows().ImportantWindowShow();
  ExpectLooksAsKept("ImportantWindow");
}

TEST_F(ScreenGoldenTest, ImportantLevelUpWindow) {
  ASSERT_TRUE(ImportantManager::Instance().Init());
  windows().ShowMain();
  windows().ImportantWindowShow();
  Click("Main/Windows/ImportantWindow/Content/BtnBox1/HpBtn");
  ExpectLooksAsKept("ImportantLevelUpWindow");
}

TEST_F(ScreenGoldenTest, KuojianWindow) {
  Game().AddUnlockBuildId(1);
  Game().AddUnlockBuildId(2);
  windows().ShowMain();
  windows().KuojianWindow();
  ExpectLooksAsKept("KuojianWindow");
}

TEST_F(ScreenGoldenTest, SettingWindow) {
  S().setting.showHp = true;
  S().setting.autoZhaomu = true;
  windows().ShowMain();
  windows().ShowSettingWindow(true);
  ExpectLooksAsKept("SettingWindow");
}

TEST_F(ScreenGoldenTest, AutoZhaomuWindow) {
  Game().AddBudui(22);
  S().buduis.back()->autoZhaomu = false;
  windows().ShowMain();
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/AutoZhaomuSetting");
  ExpectLooksAsKept("AutoZhaomuWindow");
}

TEST_F(ScreenGoldenTest, AutoSellWindow) {
  S().setting.autoSellLevel0 = true;
  windows().ShowMain();
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/AutoSell");
  ExpectLooksAsKept("AutoSellWindow");
}

TEST_F(ScreenGoldenTest, BattleInfoWindow) {
  windows().ShowMain();
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/Info");
  ExpectLooksAsKept("BattleInfoWindow");
}

TEST_F(ScreenGoldenTest, MessageWindow) {
  S().messages = {10001, 20001, 30000007};
  windows().ShowMain();
  windows().MessageWindowShow();
  ExpectLooksAsKept("MessageWindow");
}

}  // namespace
