#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"
#include "engine/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/ToponManager.h"
#include "ui/startup/Main.h"

namespace {

constexpr const char* kLevel = "PromptLayer/LevelWindow";
constexpr const char* kTitle = "PromptLayer/LevelWindow/Content/Title/Text";
constexpr const char* kBtn = "PromptLayer/LevelWindow/Content/Btn";
constexpr const char* kAdBtn = "PromptLayer/LevelWindow/Content/AdBtn";
constexpr const char* kEnemies = "PromptLayer/LevelWindow/Content/EnemyContent/Content";
constexpr const char* kConfirm = "PromptLayer/ConfirmWindow";
constexpr const char* kConfirmText = "PromptLayer/ConfirmWindow/Content/Desc";
constexpr const char* kYes = "PromptLayer/ConfirmWindow/Content/YesBtn";
constexpr const char* kNo = "PromptLayer/ConfirmWindow/Content/NoBtn";
constexpr const char* kRegions = "Main/Windows/JianghuWindow/Content/ScrollView/Viewport/Content/";
constexpr const char* kGuajiText =
    "挂机模式：在战斗结束后会自动重新开始战斗，默认开启自动选择技能、自动招募、战斗加速功能。";
constexpr int kTicket = 68;

// Where a button sits and how large it is.
struct Placed {
  engine::Vector2 position;
  engine::Vector2 size;
  friend bool operator==(const Placed&, const Placed&) = default;
};

// The level screens over the main scene's driver and its battle controller, with rewarded videos
// paid at once (a VIP player's).
class LevelWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::Ref<engine::GameObject> main = engine::GameObject::Create("Main");
    // The battle as the main scene holds it: unit containers and the base unit.
    engine::Ref<engine::GameObject> battle = engine::GameObject::Create("Battle", main);
    for (const char* child : {"Actor", "Enemy", "Throw", "Animation"})
      engine::GameObject::Create(child, battle);
    engine::Ref<engine::GameObject> importent = engine::GameObject::Create("Importent", battle);
    importent->AddComponent<BattleRole>();
    importent->AddComponent<BattleFsm>();
    battle->AddComponent<Battle>();
    main->AddComponent<Main>();
    battle_ = Main::Instance().Battle();
    ToponManager::Instance().SetHooks({[] { return true; }, [](const std::string&) {}});
    windows().ShowMain();
  }
  void TearDown() override { ToponManager::Instance().SetHooks({}); }

  void Open(int id, LevelItemType type) {
    windows().LevelWindowShow(id, type);
    driver_.Step();
  }
  Placed BtnRect() {
    engine::RectTransform* rect = driver_.Resolve(kBtn)->rectTransform();
    return {rect->anchoredPosition(), rect->sizeDelta()};
  }
  int ActiveChildren(const std::string& path) {
    engine::Ref<engine::GameObject> parent = driver_.Resolve(path);
    int active = 0;
    for (int i = 0; i < parent->childCount(); ++i) active += parent->GetChild(i)->activeSelf() ? 1 : 0;
    return active;
  }
  // Whether the battle began with these, and the base screen made way for it.
  void ExpectBattle(int levelId, LevelItemType type, BattleType battleType) {
    EXPECT_EQ(battle_->LevelId(), levelId);
    EXPECT_EQ(battle_->GetLevelItemType(), type);
    EXPECT_EQ(battle_->GetBattleType(), battleType);
    EXPECT_FALSE(driver_.IsVisible(kLevel));
    EXPECT_FALSE(driver_.IsVisible("Main/Windows/MainWindow"));
  }

  engine::Ref<Battle> battle_;
};

TEST_F(LevelWindowTest, AWaveShowsItsEnemiesAndRewardsAndTheIdleStartOnceCleared) {
  const LevelData* wave = LevelManager::Instance().LevelData(3);
  ASSERT_TRUE(wave);
  struct Case {
    std::vector<int> cleared;
    Placed btn;
    bool idle;
  };
  const Case cases[] = {{{1, 2}, {{0, 99}, {370, 78}}, false}, {{1, 2, 3}, {{-180, 99}, {300, 78}}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idle ? "cleared" : "not cleared");
    S().overLevels = c.cleared;
    Open(3, LevelItemType::关卡);
    EXPECT_EQ(driver_.ReadText(kTitle), "第3波敌人");
    EXPECT_EQ(driver_.ReadText("PromptLayer/LevelWindow/Content/BattleContent/BattleDesc"),
              LevelManager::Instance().RewardTexts(LevelItemType::关卡, 3));
    EXPECT_EQ(ActiveChildren(kEnemies), static_cast<int>(wave->LevelItems.size()));
    EXPECT_EQ(BtnRect(), c.btn);
    EXPECT_EQ(driver_.IsVisible(kAdBtn), c.idle);
  }
}

TEST_F(LevelWindowTest, EnemyCellsAreReusedAndShowTheEnemysCard) {
  Open(1, LevelItemType::关卡);
  const int first = ActiveChildren(kEnemies);
  ASSERT_GT(first, 0);
  const LevelItemData& entry = LevelManager::Instance().LevelData(1)->LevelItems[0];
  EXPECT_EQ(driver_.IsVisible(std::string(kEnemies) + "/EnemyItem1/Boss"), entry.IsBoss);
  Click(std::string(kEnemies) + "/EnemyItem1");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/RoleWindow"));
  EXPECT_EQ(driver_.ReadText("PromptLayer/RoleWindow/Content/Xiake/RoleName"),
            RoleManager::Instance().RoleName(entry.RoleId));
  Click("PromptLayer/RoleWindow/Content/Btn");

  int most = first;
  for (int id = 2; id <= 10; ++id) {
    Open(id, LevelItemType::关卡);
    most = std::max(most, ActiveChildren(kEnemies));
  }
  EXPECT_EQ(driver_.Resolve(kEnemies)->childCount(), most);
}

TEST_F(LevelWindowTest, AWaveStartsAtOnceAndTheBackdropOnlyCloses) {
  Open(2, LevelItemType::关卡);
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kLevel));
  EXPECT_EQ(battle_->LevelId(), 0);
  Open(2, LevelItemType::关卡);
  Click(kBtn);
  ExpectBattle(2, LevelItemType::关卡, BattleType::正常);
}

TEST_F(LevelWindowTest, ARegionAsksForItsTicketFirst) {
  Game().AddItem(kTicket, 2);
  Open(1, LevelItemType::江湖);
  EXPECT_EQ(driver_.ReadText(kTitle), LevelManager::Instance().DungeonName(1));
  Click(kBtn);
  EXPECT_EQ(driver_.ReadText(kConfirmText), "需要消耗一张挑战帖，当前挑战帖数量：2");
  Click(kNo);
  EXPECT_TRUE(driver_.IsVisible(kLevel));
  EXPECT_EQ(battle_->LevelId(), 0);

  // Without tickets it still asks; the battle refuses, says why and hands back to the base screen.
  Game().AddItem(kTicket, -2);
  Click(kBtn);
  EXPECT_EQ(driver_.ReadText(kConfirmText), "需要消耗一张挑战帖，当前挑战帖数量：0");
  Click(kYes);
  EXPECT_EQ(battle_->LevelId(), 0);
  EXPECT_EQ(Toasts().back(), ItemManager::Instance().ItemNameWithColor(kTicket) + "数量不足");
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/MainWindow"));

  // With one it begins and spends it.
  Game().AddItem(kTicket, 1);
  windows().LevelWindowShow(1, LevelItemType::江湖);
  driver_.Step();
  Click(kBtn);
  Click(kYes);
  ExpectBattle(1, LevelItemType::江湖, BattleType::正常);
  EXPECT_EQ(Game().ItemCount(kTicket), 0);
}

TEST_F(LevelWindowTest, IdleStartsAfterTheVideoAndItsDelayAndOnlyOnce) {
  struct Case {
    int id;
    LevelItemType type;
    std::string text;
  };
  const Case cases[] = {
      {3, LevelItemType::关卡, kGuajiText},
      {1, LevelItemType::江湖,
       std::string(kGuajiText) + "自动消耗" + ItemManager::Instance().ItemNameWithColor(kTicket)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    S().overLevels = {1, 2, 3};
    S().overJianghus = {1};
    if (c.type == LevelItemType::江湖) Game().AddItem(kTicket, 1);
    const int before = battle_->LevelId();
    Open(c.id, c.type);
    Click(kAdBtn);
    EXPECT_EQ(driver_.ReadText(kConfirmText), c.text);
    Click(kYes);
    // The reward came; the battle waits 0.1 s, and the buttons wait with it.
    EXPECT_EQ(battle_->LevelId(), before);
    EXPECT_TRUE(driver_.IsVisible(kLevel));
    Click(kBtn);
    Click(kAdBtn);
    EXPECT_FALSE(driver_.IsVisible(kConfirm));
    EXPECT_EQ(battle_->LevelId(), before);
    ASSERT_TRUE(driver_.Wait(0.1f));
    ExpectBattle(c.id, c.type, BattleType::挂机);
    Main::Instance().BattleEnd();
  }
}

TEST_F(LevelWindowTest, RegionsListInTableOrderWithTheirLocks) {
  const std::vector<int> ids = JianghuManager::Instance().JianghuIds();
  ASSERT_GE(ids.size(), 2u);
  Click("Main/Windows/MainWindow/Main/ScrollView/Viewport/Content/Jianghu");
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/JianghuWindow"));
  EXPECT_EQ(ActiveChildren(kRegions), static_cast<int>(ids.size()));
  EXPECT_EQ(driver_.ReadText(std::string(kRegions) + "JianghuItem1/Text"), "黑风岭");
  EXPECT_TRUE(driver_.IsVisible(std::string(kRegions) + "JianghuItem1/Icon"));
  Click(std::string(kRegions) + "JianghuItem1");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"防守第3波成功后解锁"});
  EXPECT_FALSE(driver_.IsVisible(kLevel));

  // Clearing wave 3 opens the first region; the list refills on the event, shown or not.
  S().overLevels = {1, 2, 3};
  EventManager::Instance().Emit(EventText::JianghuRefresh);
  EXPECT_FALSE(driver_.IsVisible(std::string(kRegions) + "JianghuItem1/Icon"));
  EXPECT_TRUE(driver_.IsVisible(std::string(kRegions) + "JianghuItem2/Icon"));
  Click(std::string(kRegions) + "JianghuItem1");
  EXPECT_TRUE(driver_.IsVisible(kLevel));
  EXPECT_EQ(driver_.ReadText(kTitle), LevelManager::Instance().DungeonName(1));
  TapScreen(kBesidePanels);
  Click("Main/Windows/JianghuWindow/Content/Btn");
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/JianghuWindow"));
  EXPECT_EQ(driver_.Resolve(kRegions)->childCount(), static_cast<int>(ids.size()));
}

TEST_F(LevelWindowTest, JoinersPanelGrowsARowForEveryThree) {
  struct Case {
    std::vector<JoinData> joiners;
    float height;
  };
  const Case cases[] = {
      {{{RoleType::侠客, 3}, {RoleType::部队, 22}}, 800},
      {{{RoleType::侠客, 3}, {RoleType::部队, 22}, {RoleType::侠客, 4}}, 1160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joiners.size());
    windows().JoinXiakeWindow(c.joiners);
    EXPECT_EQ(driver_.Resolve("PromptLayer/JoinXiakeWindow/Content")->rectTransform()->size(),
              (engine::Vector2{1000, c.height}));
    EXPECT_EQ(ActiveChildren("PromptLayer/JoinXiakeWindow/Content/Content"),
              static_cast<int>(c.joiners.size()));
  }
  const std::string first = "PromptLayer/JoinXiakeWindow/Content/Content/JoinXiakeItem1/";
  const std::string second = "PromptLayer/JoinXiakeWindow/Content/Content/JoinXiakeItem2/";
  EXPECT_EQ(driver_.ReadText(first + "RoleType/Text"), "侠\n客");
  EXPECT_EQ(driver_.ReadText(first + "RoleName/Text"), "燕南飞加入");
  EXPECT_EQ(driver_.ReadText(second + "RoleType/Text"), "部\n队");
  EXPECT_EQ(driver_.ReadText(second + "RoleName/Text"), "弓手加入");
  Click("PromptLayer/JoinXiakeWindow/Content/Btn");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/JoinXiakeWindow"));
}

}  // namespace
