#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram.h"
#include "foundation/HttpUtils.h"
#include "player/SaveCodec.h"
#include "player/SaveManager.h"
#include "server/GameServer.h"
#include "tests/support/RawTcpServer.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace std::chrono_literals;

// What a player does on a first start: enter the game and find the base screen.
constexpr const char* kEnterScript =
    "wait 1\n"
    "click Main/Windows/MenuWindow/Content/EnterBtn\n"
    "wait 3\n"
    "expect-visible Main/Windows/MainWindow\n"
    "quit\n";

// Forwards every request to the game server, holding each sign-in back for longer than the
// script above waits in all.
class SlowProxy {
 public:
  SlowProxy(int serverPort, std::chrono::milliseconds signInDelay) {
    server_.set_keep_alive_max_count(1);
    server_.set_keep_alive_timeout(5);
    server_.Post(R"(/.*)",
                 [serverPort, signInDelay](const httplib::Request& request, httplib::Response& response) {
                   if (request.path == "/Tavrin/Login") std::this_thread::sleep_for(signInDelay);
                   httplib::Client upstream("127.0.0.1", serverPort);
                   httplib::Result reply =
                       upstream.Post(request.path, request.body, request.get_header_value("Content-Type"));
                   if (!reply) {
                     response.status = 502;
                     return;
                   }
                   response.status = reply->status;
                   response.set_content(reply->body, reply->get_header_value("Content-Type"));
                 });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~SlowProxy() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// The real game program, headless, playing a script against a game server of the test's own.
class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() : scratch_(test_support::ScratchDir("headless-runs")) {
    server::GameServerOptions options;
    options.dbPath = (scratch_ / "server.db").string();
    server_ = std::make_unique<server::GameServer>(options);
    serverUrl_ = "http://127.0.0.1:" + std::to_string(server_->Start());
  }

  // Runs the game with the script; `environment` adds GAME_<KEY>=value settings.
  GameRun Play(const std::string& backend, const std::string& serverUrl, const std::string& script,
               const std::vector<std::string>& environment = {}) {
    return PlayGame(scratch_, backend, serverUrl, DataDir(), script, environment);
  }

  std::string DataDir() const { return (scratch_ / "data").string(); }
  bool Saved() const { return std::filesystem::exists(scratch_ / "data" / "Data.sys"); }

  std::filesystem::path scratch_;
  std::unique_ptr<server::GameServer> server_;
  std::string serverUrl_;
};

class HeadlessBackEndTest : public HeadlessRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeadlessBackEndTest, AScriptEntersTheGameAgainstTheLocalServer) {
  const GameRun run = Play(GetParam(), serverUrl_, kEnterScript);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Saved()) << "a new player's game is written on entering";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, HeadlessBackEndTest, ::testing::Values("null", "surface"));

TEST_F(HeadlessRunTest, AServerSlowerThanTheScriptsWaitsGivesTheSameResult) {
  SlowProxy slow(server_->port(), 4500ms);
  const GameRun run = Play("null", slow.Url(), kEnterScript);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Saved());
  EXPECT_EQ(run.output.find("gave up waiting"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, AServerThatNeverAnswersEndsInTheTimeOutTheTitleMenuShows) {
  test_support::RawTcpServer silent(test_support::RawTcpServer::Mode::Silent);
  const GameRun run = Play("null", silent.Url(),
                           std::string("wait 1\n"
                                       "click Main/Windows/MenuWindow/Content/EnterBtn\n"
                                       "expect-text PromptLayer/DialogWindow/Content/Desc ") +
                               HttpUtils::kTimedOutText +
                               "\n"
                               "expect-visible Main/Windows/MenuWindow\n"
                               "quit\n",
                           {"GAME_HTTP_TIMEOUT=2"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("/Tavrin/Login failed: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("timed out"), std::string::npos) << "libcurl's reason is in the log";
  EXPECT_FALSE(Saved());
  EXPECT_EQ(silent.accepted(), 2) << "the version check and the sign-in";
}

// Without a display the player learns, in the order a captured log shows it, that the game runs
// headless, and at the end that it stopped and how to play.
TEST_F(HeadlessRunTest, WithoutADisplayItSaysItRunsHeadlessThenThatItStoppedAndHowToPlay) {
  std::filesystem::create_directories(DataDir());
  const GameRun run = RunGame(scratch_, {"--data-dir", DataDir(), "--server", serverUrl_}, {},
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t notice =
      run.output.find("game: no display could be opened, so the game runs headless (--backend null)\n");
  ASSERT_NE(notice, std::string::npos) << run.output;
  EXPECT_LT(notice, run.output.find("sign-in: initialised")) << "before the start-up's log:\n" << run.output;
  ASSERT_FALSE(run.output.empty());
  const size_t lastLine = run.output.rfind('\n', run.output.size() - 2) + 1;
  const std::string last = run.output.substr(lastLine);
  EXPECT_EQ(last.rfind("game: ran 60 frames headless and stopped.", 0), 0) << run.output;
  EXPECT_NE(last.find("desktop session"), std::string::npos) << last;
  EXPECT_NE(last.find("xvfb-run"), std::string::npos) << last;
}

// The real program plays a returning player's next wave to its result and back to the base screen.
TEST_F(HeadlessRunTest, AReturningPlayerWinsAWaveAndTheGameIsSavedWithItsEarnings) {
  std::unique_ptr<Save> save = SaveManager::Instance().CreateNewSave();
  save->jinqian = 5000;
  save->level = 2;
  save->overLevels = {1};
  // The level-up choice is the game's own, so the script need not answer it.
  save->setting.autoLevelUp = true;
  std::optional<std::vector<uint8_t>> bytes = EncodeSave(*save);
  ASSERT_TRUE(bytes);
  std::filesystem::create_directories(DataDir());
  std::ofstream(scratch_ / "data" / "Data.sys", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));

  const GameRun run = Play("null", serverUrl_,
                           "click Main/Windows/MenuWindow/Content/EnterBtn\n"
                           "expect-text Main/Windows/MainWindow/Header/Jinqian/Text 5000\n"
                           "click Main/Windows/MainWindow/Main/BattleClick\n"
                           "expect-text PromptLayer/LevelWindow/Content/Title/Text 第2波敌人\n"
                           "click PromptLayer/LevelWindow/Content/Btn\n"
                           "wait 900\n"
                           "expect-visible Battle/BattleWindow/WinWindow/Content/Win\n"
                           "click Battle/BattleWindow/WinWindow/Content/Close\n"
                           "expect-visible Main/Windows/MainWindow\n"
                           "quit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(scratch_ / "data" / "Data.sys", std::ios::binary);
  const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  SaveDecode decoded = DecodeSave(saved);
  ASSERT_TRUE(decoded.save) << decoded.error;
  EXPECT_GT(decoded.save->jinqian, 5000);
  EXPECT_EQ(decoded.save->overLevels, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(decoded.save->level, 3);
  EXPECT_GT(decoded.save->player->experience + decoded.save->player->roleLevel, 1);
}

}  // namespace
