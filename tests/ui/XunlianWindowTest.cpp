#include <memory>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/ExperienceManager.h"
#include "data/ImportantManager.h"
#include "data/RoleManager.h"
#include "foundation/UnityUtils.h"

namespace {

constexpr const char* kWindow = "Main/Windows/XunlianWindow";
const std::string kContent = "Main/Windows/XunlianWindow/Content/";
const std::string kUp = "Main/Windows/XunlianWindow/XunlianLevelUpWindow/";
constexpr int kTrainingItem = 35;

std::string Cell(int index) {
  return kContent + "Content/XunlianItem" + std::to_string(index);
}

class XunlianWindowTest : public HeroesTest {
 protected:
  void SetUp() override {
    HeroesTest::SetUp();
    ASSERT_TRUE(ImportantManager::Instance().Init());
  }
  void Troops(const std::vector<int>& roleIds, int lv = 1) {
    S().buduis.clear();
    for (int roleId : roleIds) S().buduis.push_back(std::make_shared<Budui>(Budui{roleId, lv, true}));
  }
  void Open() {
    windows().XunlianWindow();
    driver_.Step();
  }
  // Role names of the cells that show a troop, and how many cells show none.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int i = 1; i <= 8; ++i) {
      names.push_back(driver_.IsVisible(Cell(i) + "/Content") ? Text(Cell(i) + "/Content/RoleName/Text")
                                                              : "");
    }
    return names;
  }
  std::shared_ptr<Budui> Troop(int roleId, int lv) {
    Troops({roleId}, lv);
    return S().buduis[0];
  }
  void OpenLevelUp() {
    Open();
    Click(Cell(1));
  }
};

TEST_F(XunlianWindowTest, PagesOfEightWithEmptyCellsPastTheEnd) {
  Troops({21, 22, 23, 24, 25, 26, 27, 28, 21});
  Open();
  EXPECT_EQ(Text(kContent + "Page/PageText"), "1 / 2");
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"乡勇", "弓手", "棍僧", "剑客", "郎中", "镖师", "机关弩", "獒犬"}));
  EXPECT_EQ(Text(Cell(2) + "/Content/Name"), "等级：Lv1");
  Click(kContent + "Page/NextPage");
  EXPECT_EQ(Text(kContent + "Page/PageText"), "2 / 2");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"乡勇", "", "", "", "", "", "", ""}));
  // The page stays at the end, and is kept when the window closes and opens again.
  Click(kContent + "Page/NextPage");
  EXPECT_EQ(Text(kContent + "Page/PageText"), "2 / 2");
  Click(kContent + "Btn");
  EXPECT_FALSE(driver_.IsVisible(kWindow));
  Open();
  EXPECT_EQ(Text(kContent + "Page/PageText"), "2 / 2");

  // Fewer troops: the page is clamped to the pages that exist.
  Troops({});
  Open();
  EXPECT_EQ(Text(kContent + "Page/PageText"), "1 / 1");
  EXPECT_EQ(Shown(), std::vector<std::string>(8, ""));
  // An empty cell opens nothing.
  Click(Cell(1));
  EXPECT_FALSE(driver_.IsVisible(kUp));
}

// 乡勇 (hp 100, atk 10, def 3, 刀 so 6 tenths, range 50, speed 75, growth 1 / 1 / 0.6 a level) at
// level 3: growth (3, 3, 1); hp 100 + 5 × 3 = 115, plus the troop-life upgrade ceil(0.5 × 3) = 2;
// attack ceil(10 + 2.6 × 3) = 18; defence 3 + 3 = 6; speed 100 + ceil(0.2 %) = 101, plus the
// attack-speed upgrade ceil(0.1 × 3) = 1; interval floor((0.6 - 0.0007) × 100) = 59 hundredths.
TEST_F(XunlianWindowTest, TheLevelUpWindowShowsStatsAndTheNextLevelsCost) {
  Troop(21, 3);
  S().importantBuduiHp = 1;
  S().importantBuduiAtkSpeed = 1;
  S().importantXunlianLevel = 1;
  S().jinqian = 100;
  OpenLevelUp();
  EXPECT_TRUE(driver_.IsVisible(kUp));
  EXPECT_EQ(Text(kUp + "Content/RoleContent/Name/Text"), "乡勇");
  EXPECT_EQ(
      Text(kUp + "Content/RoleContent/Desc"),
      "血量：117\n攻击力：18\n防御力：6\n攻击速度：102%\n攻击间隔：0.59s\n攻击范围：50\n移动速度：75\n");
  EXPECT_EQ(Text(kUp + "Content/RoleContent/Name/Lv"), "Lv3 => Lv4");
  const RoleManager& roles = RoleManager::Instance();
  EXPECT_EQ(Text(kUp + "Content/RoleContent/Icon/Text"),
            std::to_string(roles.ZhaomuJinqian(21, 3)) + " => " + std::to_string(roles.ZhaomuJinqian(21, 4)));
  // 乡勇 trains for money alone: 3 × 20.
  EXPECT_EQ(Text(kUp + "Content/Desc"), "金钱：<color=green>100</color> / 60");
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(driver_.IsVisible(kUp + "Content/RoleContent/Skill/SkillItem" + std::to_string(i)));
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kUp));
  EXPECT_TRUE(driver_.IsVisible(kWindow));
}

TEST_F(XunlianWindowTest, TheLevelUpWindowAtTheCapAndAtTheTop) {
  const int top = ExperienceManager::Instance().MaxLevel();
  struct Case {
    int lv;
    int capLevel;
    std::string lvText;
    std::string desc;
  };
  const Case cases[] = {
      {10, 1, "Lv10", "请在基地中提高训练等级"},
      {top, 10, "Lv" + std::to_string(top) + "(Max)", "训练的等级已达上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lv);
    Troop(22, c.lv);
    S().importantXunlianLevel = c.capLevel;
    OpenLevelUp();
    EXPECT_EQ(Text(kUp + "Content/RoleContent/Name/Lv"), c.lvText);
    EXPECT_EQ(Text(kUp + "Content/Desc"), c.desc);
    EXPECT_EQ(Text(kUp + "Content/RoleContent/Icon/Text"),
              std::to_string(RoleManager::Instance().ZhaomuJinqian(22, c.lv)));
    TapScreen(kBesidePanels);
  }
}

// 弓手 at level 11 needs one training token (item 35) and 11 × 20 = 220 money. The top level is
// also the highest cap the base upgrades give, so the cap answers there first.
TEST_F(XunlianWindowTest, TrainingRefusesInItsOrderAndPaysNothing) {
  const int top = ExperienceManager::Instance().MaxLevel();
  const std::string token = ItemManager::Instance().ItemName(kTrainingItem);
  struct Case {
    const char* name;
    int lv;
    int capLevel;
    int tokens;
    int jinqian;
    std::string toast;
  };
  const Case cases[] = {
      {"at the cap, also at the top", top, 1, 5, 99999, "请在基地中提高训练等级"},
      {"no token, no money", 11, 2, 0, 0, token + "数量不足"},
      {"a token, too little money", 11, 2, 1, 219, "金钱不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Budui> troop = Troop(22, c.lv);
    S().importantXunlianLevel = c.capLevel;
    S().jinqian = c.jinqian;
    S().propItems.clear();
    if (c.tokens > 0) Stack(kTrainingItem, c.tokens);
    SaveGameOrTell();
    OpenLevelUp();
    MarkToasts();
    Click(kUp + "Content/Btn");
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(troop->lv, c.lv);
    EXPECT_EQ(S().jinqian, c.jinqian);
    EXPECT_EQ(Game().ItemCount(kTrainingItem), c.tokens);
    EXPECT_EQ(SavedOnDisk()->buduis[0]->lv, c.lv);
    TapScreen(kBesidePanels);
  }
}

TEST_F(XunlianWindowTest, TrainingPaysRaisesTheLevelRefreshesBothWindowsAndSaves) {
  std::shared_ptr<Budui> troop = Troop(22, 11);
  S().importantXunlianLevel = 2;
  S().jinqian = 220;
  Stack(kTrainingItem, 1);
  OpenLevelUp();
  Click(kUp + "Content/Btn");
  EXPECT_EQ(LastToast(), "弓手等级提升");
  EXPECT_EQ(troop->lv, 12);
  EXPECT_EQ(S().jinqian, 0);
  EXPECT_EQ(Game().ItemCount(kTrainingItem), 0);
  EXPECT_EQ(SavedOnDisk()->buduis[0]->lv, 12);
  // The sub-window stays open on the new level; the list behind shows it too.
  EXPECT_TRUE(driver_.IsVisible(kUp));
  EXPECT_EQ(Text(kUp + "Content/RoleContent/Name/Lv"), "Lv12 => Lv13");
  EXPECT_EQ(Text(kUp + "Content/Desc"), ItemManager::Instance().ItemName(kTrainingItem) +
                                            "：<color=red>0</color> / 1\n金钱：<color=red>0</color> / 240");
  EXPECT_EQ(Text(Cell(1) + "/Content/Name"), "等级：Lv12");
  EXPECT_EQ(Text("Main/Windows/MainWindow/Header/Jinqian/Text"), "0");
}

// A troop that left the save while its window was open (a cloud copy loaded) trains no more.
TEST_F(XunlianWindowTest, ATroopNoLongerOwnedIsNotTrained) {
  Troop(21, 3);
  S().importantXunlianLevel = 1;
  S().jinqian = 100;
  OpenLevelUp();
  S().buduis.clear();
  MarkToasts();
  Click(kUp + "Content/Btn");
  EXPECT_EQ(LastToast(), "--");
  EXPECT_EQ(S().jinqian, 100);
}

}  // namespace
