#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

namespace {

constexpr const char* kBase = "Main/Windows/MainWindow";
constexpr const char* kLeft = "Main/Windows/MainWindow/Main/MainBg/LeftArrow";
constexpr const char* kRight = "Main/Windows/MainWindow/Main/MainBg/RightArrow";
constexpr const char* kPickerButton = "Main/Windows/MainWindow/Main/SelectLevelClick";
constexpr const char* kBattle = "Main/Windows/MainWindow/Main/BattleClick";
constexpr const char* kLevelName = "Main/Windows/MainWindow/Main/MainBg/LevelName";
constexpr const char* kPicker = "Main/Windows/MainWindow/Windows/SelectLevelWindow";
constexpr const char* kBuildings = "Main/Windows/MainWindow/Main/ScrollView/Viewport/Content/";
constexpr const char* kLevelWindow = "PromptLayer/LevelWindow";

std::string PickerCell(int i) {
  return std::string(kPicker) + "/Content/Content/SelectLevelItem" + std::to_string(i);
}

class BaseScreenTest : public ScreenTest {
 protected:
  void Progress(int level, std::vector<int> overLevels) {
    S().level = level;
    S().overLevels = std::move(overLevels);
  }
  static std::vector<int> Cleared(int upTo) {
    std::vector<int> levels;
    for (int i = 1; i <= upTo; ++i) levels.push_back(i);
    return levels;
  }
  void OpenBase() {
    windows().ShowMain();
    driver_.Step();
  }
  // Scrolls the building row so the building (or any button outside the row) can be tapped: the
  // last row shows at the bottom end, the first two at the top.
  void Reveal(const std::string& button) {
    const bool lastRow = button.ends_with("/Duihuan") || button.ends_with("/Shenmi");
    driver_.Resolve("Main/Windows/MainWindow/Main/ScrollView")
        ->GetComponent<engine::ScrollRect>()
        ->SetVerticalNormalizedPosition(lastRow ? 0 : 1);
    driver_.Step();
  }
  std::vector<std::string> PickerTexts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 10; ++i)
      texts.push_back(driver_.ReadText(PickerCell(i) + "/Text").value_or("<none>"));
    return texts;
  }
};

TEST_F(BaseScreenTest, HeaderCountsThePlayerAmongTheHeroesAndShowsTheMoney) {
  Game().AddXiake(3);
  Game().AddXiake(4);
  S().jinqian = 12345;
  OpenBase();
  EXPECT_TRUE(driver_.IsVisible(kBase));
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Xiake"), "侠客：3");
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Budui"),
            "部队：" + std::to_string(S().buduis.size()));
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "12345");

  // A change elsewhere shows after the facade's refresh.
  S().jinqian = 7;
  windows().MainRefresh();
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "7");
}

TEST_F(BaseScreenTest, ArrowsAndPickerButtonFollowTheWaveAndTheLastCleared) {
  const int end = LevelManager::Instance().LevelCount();
  struct Case {
    const char* name;
    int level;
    std::vector<int> cleared;
    bool left, picker, right;
  };
  const Case cases[] = {
      {"new player", 1, {}, false, false, false},
      {"wave 1 cleared", 2, {1}, true, true, false},
      {"back on wave 1", 1, {1}, false, false, true},
      {"back on wave 3 of 5 cleared", 3, Cleared(5), true, true, true},
      {"last wave of the table", end, Cleared(end - 1), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Progress(c.level, c.cleared);
    OpenBase();
    EXPECT_EQ(driver_.ReadText(kLevelName), "敌人进攻\n第 " + std::to_string(c.level) + " 波");
    EXPECT_EQ(driver_.IsVisible(kLeft), c.left);
    EXPECT_EQ(driver_.IsVisible(kPickerButton), c.picker);
    EXPECT_EQ(driver_.IsVisible(kRight), c.right);
    // Without the picker button beside it, the battle button stands in the middle.
    const float battleCentre = driver_.Resolve(kBattle)->rectTransform()->ScreenRect().center().x;
    if (c.picker) {
      EXPECT_LT(battleCentre, 540);
    } else {
      EXPECT_FLOAT_EQ(battleCentre, 540);
    }
  }
}

TEST_F(BaseScreenTest, ArrowsStepTheWaveBetweenOneAndTheWaveAfterTheLastCleared) {
  Progress(2, Cleared(3));
  OpenBase();
  Click(kRight);
  Click(kRight);
  EXPECT_EQ(S().level, 4);
  EXPECT_EQ(driver_.ReadText(kLevelName), "敌人进攻\n第 4 波");
  EXPECT_FALSE(driver_.IsVisible(kRight));
  for (int i = 0; i < 3; ++i) Click(kLeft);
  EXPECT_EQ(S().level, 1);
  EXPECT_FALSE(driver_.IsVisible(kLeft));
}

TEST_F(BaseScreenTest, AtTheLastWaveTheRightArrowSaysSoAndStays) {
  const int end = LevelManager::Instance().LevelCount();
  Progress(end, Cleared(end));
  OpenBase();
  Click(kRight);
  EXPECT_EQ(S().level, end);
  EXPECT_TRUE(driver_.IsVisible(kRight));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"当前版本已达到最高关卡"});
}

TEST_F(BaseScreenTest, EmptyBuildingsSayWhyAndOpenNothing) {
  ASSERT_TRUE(DuihuanManager::Instance().InitFromText(
      "duihuanId,duihuanType,createId,itemId,itemCount,jinqian,yuanbao,isDefault\n"));
  ASSERT_TRUE(JianghuManager::Instance().InitFromText("jianghuId,jianghuName,level,jianghuDesc,dungeonId\n"));
  S().buduis.clear();
  struct Case {
    const char* building;
    const char* toast;
  };
  const Case cases[] = {
      {"Kuojian", "尚无可扩建选项"},       {"Xunlian", "尚无可训练部队"}, {"Jianghu", "尚无解锁区域"},
      {"Xunfang", "尚无可招募侠客或部队"}, {"Duihuan", "尚无可兑换物品"}, {"Shenmi", "尚无可兑换秘籍"},
  };
  OpenBase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    Reveal(std::string(kBuildings) + c.building);
    Click(std::string(kBuildings) + c.building);
    EXPECT_EQ(Toasts().back(), c.toast);
    EXPECT_TRUE(driver_.IsVisible(kBase));
  }
  for (const char* window :
       {"KuojianWindow", "XunlianWindow", "JianghuWindow", "XunfangWindow", "DuihuanWindow"})
    EXPECT_FALSE(driver_.IsVisible(std::string("Main/Windows/") + window)) << window;
}

TEST_F(BaseScreenTest, BuildingsAndTheBarOpenTheirWindows) {
  Game().AddUnlockBuildId(1);
  Game().AddDuihuanId(1);  // a hero the player does not have yet
  struct Case {
    const char* button;
    const char* window;
  };
  const Case cases[] = {
      {"Main/ScrollView/Viewport/Content/Zhujian", "Main/Windows/DuanzaoWindow"},
      {"Main/ScrollView/Viewport/Content/Kuojian", "Main/Windows/KuojianWindow"},
      {"Main/ScrollView/Viewport/Content/Xunlian", "Main/Windows/XunlianWindow"},
      {"Main/ScrollView/Viewport/Content/Jianghu", "Main/Windows/JianghuWindow"},
      {"Main/ScrollView/Viewport/Content/Xunfang", "Main/Windows/XunfangWindow"},
      {"Main/ScrollView/Viewport/Content/Duihuan", "Main/Windows/DuihuanWindow"},
      {"Main/ScrollView/Viewport/Content/Shenmi", "Main/Windows/DuihuanWindow"},
      {"BarBox/Xiake", "Main/Windows/XiakeWindow"},
      {"BarBox/Equip", "Main/Windows/EquipListWindow"},
      {"BarBox/Item", "Main/Windows/ItemWindow"},
      {"BarBox/Zhenrong", "Main/Windows/ZhenrongWindow"},
      {"Main/MainBg/Jidi", "Main/Windows/ImportantWindow"},
      {"Main/BtnBox/Message", "Main/Windows/MessageWindow"},
      {"Main/BtnBox/Setting", "PromptLayer/SettingWindow"},
      {"Main/BattleClick", kLevelWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    OpenBase();
    Reveal(c.button);
    Click(std::string(kBase) + "/" + c.button);
    EXPECT_TRUE(driver_.IsVisible(c.window));
    EXPECT_TRUE(Toasts().empty()) << Toasts().front();
    driver_.Resolve(c.window)->SetActive(false);
  }
}

TEST_F(BaseScreenTest, TheUnreadDotFollowsTheMessages) {
  OpenBase();
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/MainWindow/Main/BtnBox/Message/Point"));
  S().messages.push_back(10010001);
  EventManager::Instance().Emit(EventText::RefreshMessagePoint);
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/MainWindow/Main/BtnBox/Message/Point"));
  S().messages.clear();
  EventManager::Instance().Emit(EventText::RefreshMessagePoint);
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/MainWindow/Main/BtnBox/Message/Point"));
}

// The building row takes the height the screen has beyond the top 1030 and bottom 250 of a layout
// 1080 units wide.
TEST_F(BaseScreenTest, BuildingRowTakesTheScreensSpareHeight) {
  struct Case {
    int width, height;
    float rowHeight;
  };
  for (Case c : {Case{1080, 1920, 640}, Case{1080, 2340, 1060}, Case{720, 1600, 1120}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    OpenBase();
    EXPECT_FLOAT_EQ(driver_.Resolve("Main/Windows/MainWindow/Main/ScrollView")->rectTransform()->size().y,
                    c.rowHeight);
  }
  engine::Screen::SetSize(1080, 1920);
}

TEST_F(BaseScreenTest, PickerOpensOnTheWavesPageAndOffersUpToTheWaveAfterTheLastCleared) {
  Progress(24, Cleared(23));
  OpenBase();
  Click(kPickerButton);
  EXPECT_TRUE(driver_.IsVisible(kPicker));
  EXPECT_EQ(PickerTexts(),
            (std::vector<std::string>{"第21波", "第22波", "第23波", "第24波", "", "", "", "", "", ""}));
  // A blank cell shows an empty slot, not a button face.
  EXPECT_TRUE(driver_.IsVisible(PickerCell(4) + "/Face"));
  EXPECT_FALSE(driver_.IsVisible(PickerCell(5) + "/Face"));
  Click(std::string(kPicker) + "/Content/RightArrow");
  EXPECT_EQ(PickerTexts()[0], "第21波");
  Click(std::string(kPicker) + "/Content/LeftArrow");
  EXPECT_EQ(PickerTexts()[0], "第11波");
  for (int i = 0; i < 3; ++i) Click(std::string(kPicker) + "/Content/LeftArrow");
  EXPECT_EQ(PickerTexts()[0], "第1波");

  // A blank cell does nothing; a wave opens the level window over the picker.
  Click(std::string(kPicker) + "/Content/RightArrow");
  Click(std::string(kPicker) + "/Content/RightArrow");
  Click(PickerCell(6));
  EXPECT_FALSE(driver_.IsVisible(kLevelWindow));
  Click(PickerCell(3));
  EXPECT_TRUE(driver_.IsVisible(kLevelWindow));
  EXPECT_EQ(driver_.ReadText("PromptLayer/LevelWindow/Content/Title/Text"), "第23波敌人");
  EXPECT_TRUE(driver_.IsVisible(kPicker));
}

// After clearing a tenth wave the next one starts a page of its own; the arrow reaches it.
TEST_F(BaseScreenTest, PickerArrowReachesEveryWaveItOffers) {
  Progress(5, Cleared(20));
  OpenBase();
  Click(kPickerButton);
  Click(std::string(kPicker) + "/Content/RightArrow");
  Click(std::string(kPicker) + "/Content/RightArrow");
  EXPECT_EQ(PickerTexts(), (std::vector<std::string>{"第21波", "", "", "", "", "", "", "", "", ""}));
  Click(std::string(kPicker) + "/Content/RightArrow");
  EXPECT_EQ(PickerTexts()[0], "第21波");
  Click(std::string(kPicker) + "/Content/Btn");
  EXPECT_FALSE(driver_.IsVisible(kPicker));
}

}  // namespace
