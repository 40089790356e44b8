#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"
#include "engine/Toggle.h"
#include "ui/economy/SettingWindow.h"
#include "ui/startup/Main.h"

namespace {

constexpr const char* kSetting = "PromptLayer/SettingWindow";
constexpr const char* kSwitches = "PromptLayer/SettingWindow/Content/Content/";
constexpr const char* kExit = "PromptLayer/SettingWindow/Content/Exit";
constexpr const char* kClose = "PromptLayer/SettingWindow/Content/Close";
constexpr const char* kInfo = "PromptLayer/SettingWindow/BattleInfoWindow";
constexpr const char* kAutoZhaomu = "PromptLayer/SettingWindow/AutoZhaomuWindow";
constexpr const char* kAutoZhaomuCells =
    "PromptLayer/SettingWindow/AutoZhaomuWindow/Content/ScrollView/Viewport/Content/";
constexpr const char* kMessages = "Main/Windows/MessageWindow";
constexpr const char* kMessagePage = "Main/Windows/MessageWindow/Content/Page/PageText";
constexpr const char* kDot = "Main/Windows/MainWindow/Main/BtnBox/Message/Point";

// The settings over the main scene's driver and its battle controller.
class SettingWindowTest : public ScreenTest {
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
    battle_ = Main::Instance().Battle();
    windows().ShowMain();
  }
  engine::Ref<SettingWindow> Window() { return driver_.Resolve(kSetting)->GetComponent<SettingWindow>(); }
  bool IsOn(const std::string& path) { return driver_.Resolve(path)->GetComponent<engine::Toggle>()->isOn(); }
  void Flip(const std::string& path) {
    engine::DriverResult result = driver_.Toggle(path);
    ASSERT_TRUE(result) << path << ": " << result.message;
  }
  // Puts a marker into the live game that only a save takes to the file.
  void Mark() { S().jinqian = 4321; }
  bool MarkSaved() {
    std::unique_ptr<Save> saved = SavedOnDisk();
    return saved && saved->jinqian == 4321;
  }

  engine::Ref<Battle> battle_;
};

TEST_F(SettingWindowTest, SwitchesShowTheOptionsAndWriteThemAtOnce) {
  struct Case {
    const char* name;
    bool Setting::*field;
  };
  const Case cases[] = {
      {"CancelTrueBattle", &Setting::cancelTrueBattle},
      {"AutoLevelUp", &Setting::autoLevelUp},
      {"AutoZhaomu", &Setting::autoZhaomu},
      {"ShowHp", &Setting::showHp},
      {"ShowSkill", &Setting::showSkill},
      {"ShowDamage", &Setting::showDamage},
  };
  S().setting.autoLevelUp = true;
  S().setting.showDamage = true;
  windows().ShowSettingWindow(false);
  EXPECT_TRUE(driver_.IsVisible(kSetting));
  EXPECT_FALSE(driver_.IsVisible(kExit));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string(kSwitches) + c.name;
    const bool was = S().setting.*c.field;
    EXPECT_EQ(IsOn(path), was);
    Flip(path);
    EXPECT_EQ(S().setting.*c.field, !was);
    EXPECT_EQ(IsOn(path), !was);
  }
  EXPECT_TRUE(Window()->needSave());
  Mark();
  Click(kClose);
  EXPECT_FALSE(driver_.IsVisible(kSetting));
  EXPECT_TRUE(MarkSaved());
  EXPECT_TRUE(SavedOnDisk()->setting.cancelTrueBattle);
  EXPECT_FALSE(SavedOnDisk()->setting.showDamage);
}

TEST_F(SettingWindowTest, ClosingWithoutAChangeWritesNothing) {
  windows().ShowSettingWindow(false);
  Mark();
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kSetting));
  EXPECT_FALSE(SavedOnDisk());
}

TEST_F(SettingWindowTest, InABattleTheWindowPausesItAndClosingContinuesIt) {
  battle_->Continue();
  windows().ShowSettingWindow(true);
  EXPECT_TRUE(battle_->IsPause());
  EXPECT_TRUE(driver_.IsVisible(kExit));
  // The information panel pauses too and leaves the continuing to the settings.
  Click("PromptLayer/SettingWindow/Content/Info");
  EXPECT_TRUE(driver_.IsVisible(kInfo));
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kInfo));
  EXPECT_TRUE(battle_->IsPause());
  Mark();
  Click(kClose);
  EXPECT_FALSE(battle_->IsPause());
  EXPECT_FALSE(SavedOnDisk());
  // Opened from the base screen, the battle is left alone.
  battle_->Pause();
  windows().ShowSettingWindow(false);
  Click(kClose);
  EXPECT_TRUE(battle_->IsPause());
}

TEST_F(SettingWindowTest, LeavingABattleThatEarnedNothingEndsItAtOnce) {
  Main::Instance().BattleBegin(1, LevelItemType::关卡, BattleType::正常);
  ASSERT_FALSE(driver_.IsVisible("Main/Windows/MainWindow"));
  windows().ShowSettingWindow(true);
  Click(kExit);
  EXPECT_FALSE(driver_.IsVisible(kSetting));
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/MainWindow"));
  EXPECT_EQ(battle_->GetBattleType(), BattleType::正常);
}

TEST_F(SettingWindowTest, TheAutomaticRecruitListSwitchesATroopAndMarksTheSettingsChanged) {
  S().buduis.clear();
  Game().AddBudui(21);
  Game().AddBudui(22);
  S().buduis[1]->autoZhaomu = false;
  S().buduis[1]->lv = 7;
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/AutoZhaomuSetting");
  EXPECT_TRUE(driver_.IsVisible(kAutoZhaomu));
  const std::string second = std::string(kAutoZhaomuCells) + "AutoZhaomuItem2";
  EXPECT_EQ(driver_.ReadText(second + "/Name/Text"), "弓手");
  EXPECT_EQ(driver_.ReadText(second + "/Lv"), "Lv7");
  EXPECT_TRUE(driver_.IsVisible(std::string(kAutoZhaomuCells) + "AutoZhaomuItem1/Checked"));
  EXPECT_FALSE(driver_.IsVisible(second + "/Checked"));
  Click(second);
  EXPECT_TRUE(S().buduis[1]->autoZhaomu);
  EXPECT_TRUE(driver_.IsVisible(second + "/Checked"));
  // Twice is back where it was, and still a change to save.
  Click(second);
  EXPECT_FALSE(S().buduis[1]->autoZhaomu);
  Click(std::string(kAutoZhaomu) + "/Content/CloseBtn");
  EXPECT_FALSE(driver_.IsVisible(kAutoZhaomu));
  Mark();
  Click(kClose);
  EXPECT_TRUE(MarkSaved());
}

class MessageWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    windows().ShowMain();
  }
  void Open() {
    windows().MessageWindowShow();
    driver_.Step();
  }
  std::string Cell(int i) {
    return std::string(kMessages) + "/Content/MessageContent/MessageItem" + std::to_string(i) + "/Text";
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 6; ++i) texts.push_back(*driver_.ReadText(Cell(i)));
    return texts;
  }
  // Seven messages: waves 1 to 7 each unlocking building 1.
  static std::vector<int32_t> Seven() {
    std::vector<int32_t> ids;
    for (int level = 1; level <= 7; ++level) ids.push_back(level * 10000 + 1);
    return ids;
  }
};

TEST_F(MessageWindowTest, ShowingOnePageOfSevenAndClosingReadsThoseSixNewestShownFirst) {
  S().messages = Seven();
  Open();
  EXPECT_EQ(driver_.ReadText(kMessagePage), "1 / 2");
  EXPECT_EQ(Texts()[0], GameManager::MessageText(10001));
  EXPECT_EQ(Texts()[5], GameManager::MessageText(60001));
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kMessages));
  EXPECT_EQ(S().messages, (std::vector<int32_t>{70001}));
  EXPECT_EQ(S().redMessages, (std::vector<int32_t>{60001, 50001, 40001, 30001, 20001, 10001}));
  EXPECT_TRUE(driver_.IsVisible(kDot));
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->messages, (std::vector<int32_t>{70001}));
}

TEST_F(MessageWindowTest, TheReadTabShowsWhatWasJustShownUnreadAtItsFront) {
  S().messages = Seven();
  S().redMessages = {90001};
  Open();
  Click(std::string(kMessages) + "/Content/Page/NextPage");
  EXPECT_EQ(driver_.ReadText(kMessagePage), "2 / 2");
  EXPECT_EQ(Texts(), (std::vector<std::string>{GameManager::MessageText(70001), "", "", "", "", ""}));
  Click(std::string(kMessages) + "/Content/NavBox/Nav2");
  EXPECT_EQ(driver_.ReadText(kMessagePage), "1 / 2");
  EXPECT_EQ(Texts()[0], GameManager::MessageText(70001));
  EXPECT_TRUE(S().messages.empty());
  EXPECT_EQ(S().redMessages.size(), 8u);
  EXPECT_EQ(S().redMessages.back(), 90001);
  // Paging through the read tab reads nothing more.
  Click(std::string(kMessages) + "/Content/Page/NextPage");
  EXPECT_EQ(driver_.ReadText(kMessagePage), "2 / 2");
  Click(std::string(kMessages) + "/Content/NavBox/Nav1");
  EXPECT_EQ(driver_.ReadText(kMessagePage), "1 / 1");
  EXPECT_EQ(Texts(), std::vector<std::string>(6, ""));
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kDot));
}

TEST_F(MessageWindowTest, TheWindowOpensOnTheUnreadTabAndClosingAlwaysSaves) {
  S().redMessages = {10001};
  Open();
  Click(std::string(kMessages) + "/Content/NavBox/Nav2");
  EXPECT_EQ(Texts()[0], GameManager::MessageText(10001));
  TapScreen(kBesidePanels);
  EXPECT_TRUE(SavedOnDisk());
  Open();
  EXPECT_EQ(driver_.ReadText(kMessagePage), "1 / 1");
  EXPECT_EQ(Texts(), std::vector<std::string>(6, ""));
}

}  // namespace
