#include <optional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/ImportantManager.h"
#include "ui/economy/ImportantLevelUpWindow.h"
#include "ui/economy/ImportantWindow.h"

namespace {

constexpr const char* kImportant = "Main/Windows/ImportantWindow";
constexpr const char* kLevelUp = "Main/Windows/ImportantWindow/ImportantLevelUpWindow";
constexpr const char* kKuojian = "Main/Windows/KuojianWindow";
constexpr const char* kKuojianCells = "Main/Windows/KuojianWindow/Content/ScrollView/Viewport/Content/";
constexpr const char* kConfirmText = "PromptLayer/ConfirmWindow/Content/Desc";
constexpr const char* kYes = "PromptLayer/ConfirmWindow/Content/YesBtn";
constexpr int kWood = 38;

std::string FirstLine(const std::optional<std::string>& text) {
  return text ? text->substr(0, text->find('\n')) : "<none>";
}

// Eight tracks made for the tests (values in hundredths): base hp +50 twice (the second from wave
// 3), defence +5 from wave 2, training +1 (its last level), troop count +1, troop hp +1.5 twice,
// attack +2, defence +0.25, attack speed +10.
constexpr const char* kTracks =
    "ImportantId,UnlockLevel,ImportantLevelType,ImportantValue,Jinqian,Yuanbao,ItemId1,ItemCount1,ItemId2,"
    "ItemCount2,ItemId3,ItemCount3\n"
    "1,0,0,0,0,0,0,0,0,0,0,0\n2,0,0,5000,100,0,38,2,0,0,0,0\n3,3,0,5000,200,0,0,0,0,0,0,0\n"
    "4,0,1,0,0,0,0,0,0,0,0,0\n5,2,1,500,50,0,0,0,0,0,0,0\n"
    "6,0,2,0,0,0,0,0,0,0,0,0\n7,0,2,100,10,0,0,0,0,0,0,0\n"
    "8,0,3,0,0,0,0,0,0,0,0,0\n9,0,3,100,10,0,0,0,0,0,0,0\n"
    "10,0,4,0,0,0,0,0,0,0,0,0\n11,0,4,150,10,0,0,0,0,0,0,0\n12,0,4,150,10,0,0,0,0,0,0,0\n"
    "13,0,5,0,0,0,0,0,0,0,0,0\n14,0,5,200,10,0,0,0,0,0,0,0\n"
    "15,0,6,0,0,0,0,0,0,0,0,0\n16,0,6,25,10,0,0,0,0,0,0,0\n"
    "17,0,7,0,0,0,0,0,0,0,0,0\n18,0,7,1000,10,0,0,0,0,0,0,0\n";

class ImportantWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(ImportantManager::Instance().InitFromText(kTracks));
    windows().ShowMain();
  }
  void TearDown() override { ImportantManager::Instance().Init(); }
  void Open() {
    windows().ImportantWindowShow();
    driver_.Step();
  }
  std::string Lock(const std::string& button) {
    return std::string(kImportant) + "/Content/" + button + "/LockIcon";
  }
  std::string Button(const std::string& button) { return std::string(kImportant) + "/Content/" + button; }
};

TEST_F(ImportantWindowTest, TheSummaryShowsTheBaseAndTheTroopBonusesPerLevel) {
  Open();
  EXPECT_EQ(driver_.ReadText(std::string(kImportant) + "/Content/Content/Text"),
            "当前血量：200\n当前防御：10\n训练等级：0\n部队人数：5");
  EXPECT_EQ(driver_.ReadText(std::string(kImportant) + "/Content/Content/Text2"),
            "单位血量：+ 0/级\n单位攻击：+ 0/级\n单位防御：+ 0/级\n单位攻速：+ 0%/级");
  S().importantHp = 1;
  S().importantXunlianLevel = 1;
  S().importantBuduiCount = 1;
  S().importantBuduiHp = 1;
  S().importantBuduiAtk = 1;
  S().importantBuduiDef = 1;
  S().importantBuduiAtkSpeed = 1;
  Open();
  EXPECT_EQ(driver_.ReadText(std::string(kImportant) + "/Content/Content/Text"),
            "当前血量：250\n当前防御：10\n训练等级：1\n部队人数：6");
  // One and a half is written 1.5, a whole bonus without decimals.
  EXPECT_EQ(driver_.ReadText(std::string(kImportant) + "/Content/Content/Text2"),
            "单位血量：+ 1.5/级\n单位攻击：+ 2/级\n单位防御：+ 0.25/级\n单位攻速：+ 10%/级");
  S().importantBuduiHp = 2;
  Open();
  EXPECT_EQ(FirstLine(driver_.ReadText(std::string(kImportant) + "/Content/Content/Text2")),
            "单位血量：+ 3/级");
}

TEST(ImportantNumbers, GeneralFormatKeepsSevenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0, "0"}, Case{1.5f, "1.5"}, Case{2, "2"}, Case{0.25f, "0.25"}, Case{0.1f, "0.1"},
                 Case{12.34f, "12.34"}, Case{1234567, "1234567"}, Case{1.0f / 3, "0.3333333"}}) {
    EXPECT_EQ(ImportantWindow::GeneralNumber(c.value), c.text) << c.value;
  }
}

// With no wave cleared, a track whose next level needs a wave is marked, and so is a track at its
// last level.
TEST_F(ImportantWindowTest, LockMarksShowTracksThatCannotBeRaisedAndTheButtonsSayWhy) {
  S().importantXunlianLevel = 1;
  Open();
  struct Case {
    const char* button;
    bool locked;
    const char* toast;  // null: the level-up window opens
  };
  const Case cases[] = {
      {"BtnBox1/HpBtn", false, nullptr},
      {"BtnBox1/DefBtn", true, "成功防守第2波敌人进攻后解锁"},
      {"BtnBox1/XunlianBtn", true, "提升已达上限"},
      {"BtnBox1/BuduiCountBtn", false, nullptr},
      {"BtnBox2/BuduiHpBtn", false, nullptr},
      {"BtnBox2/BuduiAtkBtn", false, nullptr},
      {"BtnBox2/BuduiDefBtn", false, nullptr},
      {"BtnBox2/BuduiAtkSpeedBtn", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(driver_.IsVisible(Lock(c.button)), c.locked);
    Click(Button(c.button));
    if (c.toast) {
      EXPECT_EQ(Toasts().back(), c.toast);
      EXPECT_FALSE(driver_.IsVisible(kLevelUp));
    } else {
      EXPECT_TRUE(driver_.IsVisible(kLevelUp));
      driver_.Resolve(kLevelUp)->SetActive(false);
    }
  }
  // Clearing wave 2 unlocks the defence.
  S().overLevels = {1, 2};
  Open();
  EXPECT_FALSE(driver_.IsVisible(Lock("BtnBox1/DefBtn")));
}

TEST_F(ImportantWindowTest, AnUpgradePaysRaisesTheLevelAndRefreshesEverything) {
  S().jinqian = 130;
  S().propItems.clear();
  Stack(kWood, 3);
  Open();
  Click(Button("BtnBox1/HpBtn"));
  EXPECT_EQ(driver_.ReadText(std::string(kLevelUp) + "/Content/Name/Text"),
            ImportantManager::ImportantAttrText(ImportantLevelType::基地生命, 50));
  EXPECT_EQ(driver_.ReadText(std::string(kLevelUp) + "/Content/Desc"),
            "金钱：<color=green>130</color> / 100\n木材：<color=green>3</color> / 2");
  Click(std::string(kLevelUp) + "/Content/Btn");
  EXPECT_EQ(S().importantHp, 1);
  EXPECT_EQ(S().jinqian, 30);
  EXPECT_EQ(Game().ItemCount(kWood), 1);
  EXPECT_EQ(Toasts().back(), "基地生命升级成功!");
  EXPECT_FALSE(driver_.IsVisible(kLevelUp));
  EXPECT_EQ(FirstLine(driver_.ReadText(std::string(kImportant) + "/Content/Content/Text")), "当前血量：250");
  // The next level needs wave 3.
  EXPECT_TRUE(driver_.IsVisible(Lock("BtnBox1/HpBtn")));
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "30");
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->importantHp, 1);
}

// The pop-up tests the lock and the cap first, then the purchase tests money before items; a
// refusal keeps the pop-up open and pays nothing.
TEST_F(ImportantWindowTest, ThePopUpRefusesInItsOrderAndPaysNothing) {
  struct Case {
    const char* name;
    ImportantLevelType type;
    int level;
    int money, wood;
    const char* toast;
  };
  const Case cases[] = {
      {"not unlocked", ImportantLevelType::基地防御, 0, 1000, 10, "属性尚未解锁，无法升级"},
      {"at its last level", ImportantLevelType::训练等级, 1, 1000, 10, "属性已达上限，无法升级"},
      {"short of money and wood", ImportantLevelType::基地生命, 0, 99, 1, "金钱数量不足"},
      {"short of wood", ImportantLevelType::基地生命, 0, 100, 1, "木材数量不足"},
  };
  Open();
  engine::Ref<ImportantLevelUpWindow> popUp =
      driver_.Resolve(kLevelUp)->GetComponent<ImportantLevelUpWindow>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().jinqian = c.money;
    S().propItems.clear();
    Stack(kWood, c.wood);
    S().importantXunlianLevel = c.type == ImportantLevelType::训练等级 ? 1 : 0;
    popUp->Show(c.type, c.level);
    popUp->Btn();
    EXPECT_EQ(Toasts().back(), c.toast);
    EXPECT_EQ(S().jinqian, c.money);
    EXPECT_EQ(Game().ItemCount(kWood), c.wood);
    EXPECT_EQ(S().importantHp + S().importantDef, 0);
  }
  // The purchase's own refusals leave the pop-up open.
  EXPECT_TRUE(driver_.IsVisible(kLevelUp));
}

class KuojianWindowTest : public ScreenTest {
 protected:
  void Open() {
    windows().ShowMain();
    windows().KuojianWindow();
    driver_.Step();
  }
  std::string Cell(int i) { return std::string(kKuojianCells) + "KuojianItem" + std::to_string(i); }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    engine::Ref<engine::GameObject> content = driver_.Resolve(kKuojianCells);
    for (int i = 1; i <= content->childCount(); ++i) {
      if (driver_.IsVisible(Cell(i))) names.push_back(*driver_.ReadText(Cell(i) + "/Name"));
    }
    return names;
  }
};

TEST_F(KuojianWindowTest, TheBuildTabListsUnlockedBuildingsInUnlockOrderWithTheirTroops) {
  S().jinqian = 1000;
  Game().AddUnlockBuildId(2);
  Game().AddUnlockBuildId(1);
  Open();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"棍僧院", "弓箭营"}));
  EXPECT_EQ(driver_.ReadText(Cell(1) + "/RoleImage/Name"), "棍僧");
  EXPECT_EQ(driver_.ReadText(Cell(1) + "/Conume/Jinqian"), "<color=red>1000</color> / 1500");
  EXPECT_EQ(driver_.ReadText(Cell(2) + "/Conume/Jinqian"), "<color=green>1000</color> / 500");
  EXPECT_EQ(driver_.ReadText(Cell(2) + "/Conume/Yuanbao"), "无需元宝");
  EXPECT_FALSE(driver_.IsVisible(Cell(1) + "/Icon"));
}

TEST_F(KuojianWindowTest, BuildingAsksFirstThenRecruitsTheTroopAndMovesToTheBuiltTab) {
  S().jinqian = 600;
  Game().AddUnlockBuildId(1);
  const size_t troops = S().buduis.size();
  Open();
  Click(Cell(1));
  EXPECT_EQ(driver_.ReadText(kConfirmText), "是否要花费500金钱进行扩建?扩建后可招募弓手");
  Click(kYes);
  EXPECT_TRUE(Game().IsBuilt(1));
  EXPECT_EQ(S().buduis.size(), troops + 1);
  EXPECT_TRUE(Game().HaveBudui(22));
  EXPECT_EQ(S().jinqian, 100);
  EXPECT_EQ(Toasts().back(), "弓箭营 扩建成功");
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "100");
  EXPECT_EQ(SavedOnDisk()->builtIds, (std::vector<int32_t>{1}));

  Click(std::string(kKuojian) + "/Content/NavBox/NavBuilt");
  EXPECT_EQ(Shown(), std::vector<std::string>{"弓箭营"});
  EXPECT_TRUE(driver_.IsVisible(Cell(1) + "/Icon"));
  // A built one does nothing when tapped.
  driver_.Resolve("PromptLayer/ConfirmWindow")->SetActive(false);
  Click(Cell(1));
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/ConfirmWindow"));
  // The window opens on the build tab again.
  Open();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(KuojianWindowTest, WithoutTheMoneyNothingIsBuiltButTheListAndTheFileFollow) {
  S().jinqian = 499;
  Game().AddUnlockBuildId(1);
  Open();
  Click(Cell(1));
  Click(kYes);
  EXPECT_EQ(Toasts().back(), "金钱不足");
  EXPECT_FALSE(Game().IsBuilt(1));
  EXPECT_EQ(S().jinqian, 499);
  EXPECT_EQ(Shown(), std::vector<std::string>{"弓箭营"});
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->unlockBuildIds, (std::vector<int32_t>{1}));
}

}  // namespace
