#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "data/BuildManager.h"
#include "data/ColorManager.h"
#include "data/DuihuanManager.h"
#include "data/ExperienceManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/MenpaiManager.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "platform/DataFolder.h"
#include "player/SaveManager.h"
#include "server/GameServer.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr const char* kScreen = "Battle/BattleWindow";

std::string Step(const std::string& verb, const std::string& path, const std::string& rest = "") {
  return verb + " " + kScreen + "/" + path + (rest.empty() ? "" : " " + rest) + "\n";
}

// From the title menu into the first battle of the wave on the base screen.
const std::string kIntoBattle =
    "click Main/Windows/MenuWindow/Content/EnterBtn\n"
    "click Main/Windows/MainWindow/Main/BattleClick\n"
    "click PromptLayer/LevelWindow/Content/Btn\n"
    "expect-visible Battle/BattleWindow\n";

// The real game program, headless, playing a battle through its screen with the script driver
// against a game server of the test's own.
class BattleScreenRunTest : public ::testing::Test {
 protected:
  BattleScreenRunTest() : scratch_(test_support::ScratchDir("battle-screen-runs")) {
    server::GameServerOptions options;
    options.dbPath = (scratch_ / "server.db").string();
    server_ = std::make_unique<server::GameServer>(options);
    serverUrl_ = "http://127.0.0.1:" + std::to_string(server_->Start());
  }

  GameRun Play(const std::string& script, const std::string& backend = "null") {
    return PlayGame(scratch_, backend, serverUrl_, DataDir(), script);
  }
  std::string DataDir() const { return (scratch_ / "data").string(); }

  // A returning player who has cleared the first waves, on disk before the game starts.
  void WriteReturningPlayer() {
    ASSERT_TRUE(RoleManager::Instance().Init() && SkillManager::Instance().Init() &&
                LevelManager::Instance().Init() && ItemManager::Instance().Init() &&
                ExperienceManager::Instance().Init() && ColorManager::Instance().Init() &&
                JianghuManager::Instance().Init() && MenpaiManager::Instance().Init() &&
                PassiveManager::Instance().Init() && DuihuanManager::Instance().Init() &&
                BuildManager::Instance().Init());
    std::filesystem::create_directories(DataDir());
    SaveManager saves{platform::DataFolder(DataDir())};
    std::unique_ptr<Save> save = saves.CreateNewSave();
    save->level = 2;
    save->overLevels = {1, 2};
    save->jinqian = 500;
    ASSERT_TRUE(saves.Save(*save)) << saves.LastError();
  }

  std::filesystem::path scratch_;
  std::unique_ptr<server::GameServer> server_;
  std::string serverUrl_;
};

TEST_F(BattleScreenRunTest, ANewPlayerRecruitsOpensAHeroAndPicksALevelUpSkill) {
  const std::string card = "ChooseBuduiWindow/ScrollView/Viewport/Content/BuduiItem1";
  const GameRun run =
      Play(kIntoBattle +
           // Wave 1 is never sped up: the speed button only shows its lock.
           Step("expect-visible", "Experience/Jiasu/Lock") +
           Step("expect-text", "ChooseBuduiWindow/BuduiCount", "部队：0 / 5") + Step("click", card) +
           Step("expect-text", "ChooseBuduiWindow/BuduiCount", "部队：1 / 5") +
           Step("expect-text", "ChooseBuduiWindow/Jinqian", "金钱：89") +
           Step("click", "RoleList/BattleRoleIcon1") + Step("expect-visible", "BattleRoleWindow") +
           Step("expect-text", "BattleRoleWindow/Content/Xiake/Talent/Text", "天赋:天选之人") +
           Step("click", "BattleRoleWindow/Content/CloseBtn") +
           // Ten kills bring the first level-up; the offers wait for a pick.
           "wait 30\n" + Step("click", "SelectWindow/Content/ChooseSkillItem1") +
           Step("expect-text", "RoleList/BattleRoleIcon1/Text", "1") + "quit\n");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(BattleScreenRunTest, AClearedWaveRunsAheadUntilTheFightThenTheSpeedButtonSwitches) {
  WriteReturningPlayer();
  const GameRun run =
      Play(kIntoBattle + Step("expect-text", "Experience/Jiasu/Count", "4x") +
           Step("expect-visible", "JiasuWindow") +
           // The first blow ends the run-ahead: the player's chosen speed.
           Step("expect-text", "Experience/Jiasu/Count", "1x") + Step("click", "Experience/Jiasu") +
           Step("expect-text", "Experience/Jiasu/Count", "2x") + Step("click", "Experience/Jiasu") +
           Step("expect-text", "Experience/Jiasu/Count", "1x") + "quit\n");
  EXPECT_EQ(run.status, 0) << run.output;
}

std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Screens of a battle drawn by the surface back end, compared byte for byte with pictures that
// were looked at once and kept. After a deliberate change, run with UPDATE_GOLDEN=1, look at the
// new pictures under tests/integration/golden and keep them.
TEST_F(BattleScreenRunTest, ABattleTheLevelUpChoiceAndAUnitsDetailLookAsKept) {
  const std::filesystem::path actual = std::filesystem::path(GAME_BINARY_DIR) / "golden-actual";
  std::filesystem::create_directories(actual);
  const std::string card = "ChooseBuduiWindow/ScrollView/Viewport/Content/BuduiItem1";
  const char* names[] = {"BattleInProgress", "BattleUnitDetail", "BattleLevelUp"};
  const GameRun run = Play(kIntoBattle + Step("click", card) + Step("click", card) + Step("click", card) +
                               "wait 7\nscreenshot " + (actual / "BattleInProgress.png").string() + "\n" +
                               Step("click", "RoleList/BattleRoleIcon1") + "screenshot " +
                               (actual / "BattleUnitDetail.png").string() + "\n" +
                               Step("click", "BattleRoleWindow/Content/CloseBtn") + "wait 30\n" +
                               Step("expect-visible", "SelectWindow") + "screenshot " +
                               (actual / "BattleLevelUp.png").string() + "\nquit\n",
                           "surface");
  ASSERT_EQ(run.status, 0) << run.output;
  const char* update = std::getenv("UPDATE_GOLDEN");
  for (const char* name : names) {
    const std::filesystem::path shot = actual / (std::string(name) + ".png");
    const std::filesystem::path golden =
        std::filesystem::path(GAME_TEST_DIR) / "golden" / (std::string(name) + ".png");
    if (update && std::string(update) == "1") {
      std::filesystem::create_directories(golden.parent_path());
      std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(golden))
        << "no golden picture; run with UPDATE_GOLDEN=1 to make " << golden;
    EXPECT_TRUE(ReadBytes(shot) == ReadBytes(golden))
        << "the screen differs from " << golden << "; see " << shot
        << " (UPDATE_GOLDEN=1 accepts a deliberate change)";
  }
  if (update && std::string(update) == "1") GTEST_SKIP() << "golden pictures rewritten";
}

}  // namespace
