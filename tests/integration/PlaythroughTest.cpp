#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/GameScript.h"
#include "app/ScriptRunner.h"
#include "battle/loop/Battle.h"
#include "data/PropItem.h"
#include "player/GameManager.h"
#include "player/SaveCodec.h"
#include "player/SaveRole.h"
#include "ui/startup/Main.h"

namespace {

constexpr const char* kBase = "Main/Windows/MainWindow";
constexpr const char* kJinqian = "Main/Windows/MainWindow/Header/Jinqian/Text";
constexpr int kTicket = 68;
constexpr int kHero = 3;

// Enter the game, fight the wave the base screen offers and come back with its result. The battle
// of a wave lasts about a minute of game time; the script waits long enough for any of them (the
// result window holds the battle once it is over).
std::string FightCurrentWave(const std::string& wave) {
  return "click Main/Windows/MenuWindow/Content/EnterBtn\n"
         "expect-visible Main/Windows/MainWindow\n"
         "click Main/Windows/MainWindow/Main/BattleClick\n"
         "expect-text PromptLayer/LevelWindow/Content/Title/Text 第" +
         wave +
         "波敌人\n"
         "click PromptLayer/LevelWindow/Content/Btn\n"
         "expect-visible Battle/BattleWindow\n"
         "wait 900\n"
         "expect-visible Battle/BattleWindow/WinWindow/Content/Win\n"
         "click Battle/BattleWindow/WinWindow/Content/Close\n"
         "expect-visible Main/Windows/MainWindow\n"
         "quit\n";
}

// The real start-up chain against a game server of the test's own, played by the game's script
// driver (--script) a frame at a time in the null back end.
class PlaythroughTest : public StartupTest {
 protected:
  void SetUp() override { StartServer(); }

  // Plays the script; `afterEntering` runs once the base screen is up, before the next step.
  void Play(const std::string& script, const std::function<void()>& afterEntering = {}) {
    std::string error;
    std::optional<std::vector<ScriptStep>> steps = ParseScript(script, error);
    ASSERT_TRUE(steps) << error;
    Boot();
    ScriptRunner runner(engine_, std::move(*steps), nullptr);
    bool entered = false;
    constexpr int kMaxFrames = 60 * 60 * 60;
    for (int frame = 0; frame < kMaxFrames && !runner.finished() && !runner.failed(); ++frame) {
      engine_.RunFrame(1.0f / 60.0f);
      if (!entered && driver_.IsVisible(kBase)) {
        entered = true;
        if (afterEntering) afterEntering();
      }
      runner.AfterFrame();
    }
    ASSERT_FALSE(runner.failed()) << runner.failure() << "\n" << LogText();
    ASSERT_TRUE(runner.finished()) << "stopped at " << runner.Position();
  }

  std::vector<uint8_t> FileBytes() {
    std::ifstream in(dataDir() / "Data.sys", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The saved game on disk, read back, holds exactly what the game holds.
  void ExpectSavedAsPlayed() {
    const std::vector<uint8_t> bytes = FileBytes();
    SaveDecode decoded = DecodeSave(bytes);
    ASSERT_TRUE(decoded.save) << decoded.error;
    const Save* game = GameManager::Instance().Save();
    ASSERT_TRUE(game);
    EXPECT_EQ(EncodeSave(*decoded.save), EncodeSave(*game)) << "Data.sys differs from the game's state";
    EXPECT_EQ(decoded.save->jinqian, game->jinqian);
  }

  // A returning player's game on disk, as a new game with the edits made to it.
  void WriteSavedGame(const std::function<void(Save&)>& edit) {
    std::unique_ptr<Save> save = SaveManager::Instance().CreateNewSave();
    edit(*save);
    std::optional<std::vector<uint8_t>> bytes = EncodeSave(*save);
    ASSERT_TRUE(bytes);
    std::ofstream(dataDir() / "Data.sys", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }

  // The shown money, as a number.
  int ShownJinqian() { return std::stoi(driver_.ReadPlainText(kJinqian).value_or("-1")); }

  static Save& S() { return *GameManager::Instance().Save(); }
};

// A level-up choice is answered by the game's automatic choice, as the player can set it.
void ChooseAutomatically() {
  GameManager::Instance().Save()->setting.autoLevelUp = true;
}

TEST_F(PlaythroughTest, ANewGameWinsTheFirstWaveAndComesBackRicherAndSaved) {
  int jinqianBefore = -1;
  Play(FightCurrentWave("1"), [&] {
    ChooseAutomatically();
    jinqianBefore = S().jinqian;
  });
  EXPECT_EQ(jinqianBefore, 100) << "a new game's money";
  EXPECT_GT(S().jinqian, jinqianBefore);
  EXPECT_EQ(ShownJinqian(), S().jinqian) << "the base screen shows the money paid";
  EXPECT_GT(S().player->experience + S().player->roleLevel, 1) << "the player's hero gained experience";
  EXPECT_EQ(S().overLevels, std::vector<int32_t>{1});
  EXPECT_EQ(S().level, 2);
  ExpectSavedAsPlayed();
}

TEST_F(PlaythroughTest, AReturningPlayerWinsTheNextWaveAndComesBackRicherAndSaved) {
  WriteSavedGame([](Save& s) {
    s.jinqian = 5000;
    s.level = 2;
    s.overLevels = {1};
    s.setting.autoLevelUp = true;
    auto hero = std::make_shared<Role>();
    hero->roleId = kHero;
    hero->roleLevel = 1;
    s.roles.push_back(hero);
    s.battleRoleIds[1] = kHero;
  });
  int heroExperience = -1;
  Play(FightCurrentWave("2"), [&] {
    EXPECT_EQ(S().jinqian, 5000) << "the saved game was loaded";
    heroExperience = S().roles.at(0)->experience;
  });
  EXPECT_GT(S().jinqian, 5000);
  EXPECT_EQ(ShownJinqian(), S().jinqian);
  EXPECT_GT(S().roles.at(0)->experience + S().roles.at(0)->roleLevel, heroExperience + 1)
      << "the hero in the formation shared the experience";
  EXPECT_EQ(S().overLevels, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(S().level, 3);
  ExpectSavedAsPlayed();
}

// A region's idle run spends a ticket a battle: with three it plays three battles and, out of
// tickets, stops and returns to the base screen.
TEST_F(PlaythroughTest, AnIdleRunFromTheLevelWindowPlaysThreeBattlesAndStops) {
  WriteSavedGame([](Save& s) {
    s.level = 4;
    s.overLevels = {1, 2, 3};
    s.overJianghus = {1};
    auto tickets = std::make_shared<PropItem>();
    tickets->itemId = kTicket;
    tickets->itemType = ItemType::道具;
    tickets->itemCount = 3;
    s.propItems.push_back(tickets);
  });
  Play(
      "click Main/Windows/MenuWindow/Content/EnterBtn\n"
      "click Main/Windows/MainWindow/Main/ScrollView/Viewport/Content/Jianghu\n"
      "click Main/Windows/JianghuWindow/Content/ScrollView/Viewport/Content/JianghuItem1\n"
      "expect-text PromptLayer/LevelWindow/Content/Title/Text 黑风岭\n"
      "click PromptLayer/LevelWindow/Content/AdBtn\n"
      "click PromptLayer/ConfirmWindow/Content/YesBtn\n"
      "expect-visible Battle/BattleWindow\n"
      "wait 3000\n"
      "expect-visible Main/Windows/MainWindow\n"
      "quit\n");
  engine::Ref<Battle> battle = Main::Instance().Battle();
  EXPECT_EQ(battle->GuajiBattleCount(), 3) << "the fourth found no ticket";
  EXPECT_FALSE(driver_.IsVisible("Battle/BattleWindow")) << "the run is over";
  EXPECT_EQ(GameManager::Instance().ItemCount(kTicket), 0);
  ExpectSavedAsPlayed();
}

}  // namespace
