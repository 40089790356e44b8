#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/PropItem.h"
#include "engine/RectTransform.h"
#include "ui/startup/Main.h"

namespace {

constexpr const char* kWin = "Battle/BattleWindow/WinWindow";
constexpr const char* kRewards = "Battle/BattleWindow/WinWindow/Content/ScrollView/Viewport/Content";
constexpr const char* kHeroes = "Battle/BattleWindow/WinWindow/Content/RoleExperience/RoleExperienceItem";
constexpr const char* kClose = "Battle/BattleWindow/WinWindow/Content/Close";
constexpr int kStone1 = 63;
constexpr int kStone2 = 64;
constexpr int kHero = 3;

std::shared_ptr<Item> PropOf(int itemId, int count) {
  return std::make_shared<PropItem>(ItemManager::Instance().CreatePropItem(itemId, count));
}

// The result window as the battle opens it, through the view the window facade installs, over the
// main scene's driver and its battle controller.
class WinWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::Ref<engine::GameObject> main = engine::GameObject::Create("Main");
    engine::Ref<engine::GameObject> battle = engine::GameObject::Create("Battle", main);
    for (const char* child : {"Actor", "Enemy", "Throw", "Animation"})
      engine::GameObject::Create(child, battle);
    engine::Ref<engine::GameObject> importent = engine::GameObject::Create("Importent", battle);
    importent->AddComponent<BattleRole>();
    importent->AddComponent<BattleFsm>();
    battle->AddComponent<Battle>();
    main->AddComponent<Main>();
    windows().ShowMain();
    windows().BattleWindowShow();
  }

  static void ShowResult(BattleResult result, int experience, int jinqian,
                         const std::vector<std::shared_ptr<Item>>& items,
                         const std::vector<BattleRoleExperience>& experiences = {}) {
    BattleView::Current().ShowBattleWin(result, experience, jinqian, items, experiences);
  }

  // The names under the visible reward cells, in order.
  std::vector<std::string> RewardNames() {
    std::vector<std::string> names;
    engine::Ref<engine::GameObject> content = driver_.Resolve(kRewards);
    for (int i = 0; i < content->childCount(); ++i) {
      engine::Ref<engine::GameObject> cell = content->GetChild(i);
      if (cell->activeSelf())
        names.push_back(
            driver_.ReadPlainText(std::string(kRewards) + "/" + cell->name() + "/Name").value_or("?"));
    }
    return names;
  }

  static std::string Hero(int i, const std::string& child = "") {
    return std::string(kHeroes) + std::to_string(i) + (child.empty() ? "" : "/" + child);
  }
};

TEST_F(WinWindowTest, TheRewardsListExperienceThenMoneyThenItemsEachOnlyWhenThereIsSome) {
  const std::string stone1 = ItemManager::Instance().ItemName(kStone1);
  const std::string stone2 = ItemManager::Instance().ItemName(kStone2);
  struct Case {
    const char* name;
    int experience;
    int jinqian;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"everything", 120, 45, {PropOf(kStone1, 2), PropOf(kStone2, 1)}, {"经验", "金钱", stone1, stone2}},
      {"only items", 0, 0, {PropOf(kStone1, 2)}, {stone1}},
      {"only money", 0, 7, {}, {"金钱"}},
      {"nothing", 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowResult(BattleResult::Win, c.experience, c.jinqian, c.items);
    EXPECT_TRUE(driver_.IsVisible(kWin));
    EXPECT_EQ(RewardNames(), c.shown);
  }
  EXPECT_EQ(driver_.Resolve(kRewards)->childCount(), 4) << "cells are made for the longest list only";
}

// Four cells fit whole; with more, the fifth shows its left half, so the row reads as scrolling.
TEST_F(WinWindowTest, TheRewardRowHoldsFourWholeCellsAndShowsHalfOfTheNext) {
  ShowResult(BattleResult::Win, 120, 45,
             {PropOf(kStone1, 2), PropOf(kStone2, 1), PropOf(kStone1, 3), PropOf(kStone2, 4)});
  driver_.Step(1);
  engine::Ref<engine::GameObject> content = driver_.Resolve(kRewards);
  const engine::Rect view = content->parent()->rectTransform()->ScreenRect();
  std::vector<float> shown;
  for (int i = 0; i < content->childCount(); ++i) {
    const engine::Rect cell = content->GetChild(i)->rectTransform()->ScreenRect();
    shown.push_back(std::max(0.0f, std::min(cell.xMax(), view.xMax()) - std::max(cell.x, view.x)) /
                    cell.width);
  }
  ASSERT_EQ(shown.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(shown[i], 1) << "cell " << i;
  EXPECT_NEAR(shown[4], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(shown[5], 0);
}

TEST_F(WinWindowTest, TheBannerSaysWhetherTheBattleWasWon) {
  for (BattleResult result : {BattleResult::Win, BattleResult::Fail, BattleResult::Win}) {
    ShowResult(result, 10, 0, {});
    EXPECT_EQ(driver_.IsVisible(std::string(kWin) + "/Content/Win"), result == BattleResult::Win);
    EXPECT_EQ(driver_.IsVisible(std::string(kWin) + "/Content/Fail"), result == BattleResult::Fail);
  }
}

TEST_F(WinWindowTest, EachHeroShowsItsProgressAndALevelRise) {
  ShowResult(BattleResult::Win, 70, 0, {},
             {{kHero, 100, 40, 70, false}, {kHero, 100, 90, 130, true}, {kHero, 0, 0, 5, true}});
  EXPECT_EQ(driver_.ReadFill(Hero(1, "Experience/Value1")), 0.7f);
  EXPECT_EQ(driver_.ReadFill(Hero(1, "Experience/Value2")), 0.4f);
  EXPECT_EQ(driver_.ReadPlainText(Hero(1, "ExperienceText")), "exp + 30");
  EXPECT_FALSE(driver_.IsVisible(Hero(1, "LevelUp")));

  EXPECT_EQ(driver_.ReadFill(Hero(2, "Experience/Value1")), 1.0f) << "a bar past its maximum is full";
  EXPECT_EQ(driver_.ReadFill(Hero(2, "Experience/Value2")), 0.9f);
  EXPECT_EQ(driver_.ReadText(Hero(2, "ExperienceText")), "exp + 40\n<color=#c3580b>等级提升</color>");
  EXPECT_TRUE(driver_.IsVisible(Hero(2, "LevelUp")));

  EXPECT_EQ(driver_.ReadFill(Hero(3, "Experience/Value1")), 1.0f) << "a level needing nothing shows full";

  for (int i = 4; i <= 5; ++i) EXPECT_FALSE(driver_.IsVisible(Hero(i))) << i;

  engine::RectTransform* portrait = driver_.Resolve(Hero(1, "RoleImage"))->rectTransform();
  EXPECT_EQ(portrait->anchoredPosition().y, 0.8f * portrait->size().y) << "the portrait stands on the bars";

  ShowResult(BattleResult::Win, 70, 0, {}, {{kHero, 100, 10, 20, false}});
  EXPECT_TRUE(driver_.IsVisible(Hero(1)));
  EXPECT_FALSE(driver_.IsVisible(Hero(2))) << "a shorter result hides the other heroes";
}

TEST_F(WinWindowTest, ClosingLeavesTheBattleForTheBaseScreenAndSaves) {
  windows().MainHide();
  ShowResult(BattleResult::Win, 10, 5, {});
  S().jinqian = 4321;
  Click(kClose);
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/MainWindow"));
  EXPECT_FALSE(driver_.IsVisible(kWin));
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->jinqian, 4321);
}

TEST_F(WinWindowTest, TheNextBattleOpensWithoutTheLastResult) {
  ShowResult(BattleResult::Win, 10, 5, {});
  BattleView::Current().Hide();
  BattleView::Current().Show();
  EXPECT_TRUE(driver_.IsVisible("Battle/BattleWindow"));
  EXPECT_FALSE(driver_.IsVisible(kWin));
}

}  // namespace
