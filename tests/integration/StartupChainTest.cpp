#include <httplib.h>

#include <atomic>
#include <stdexcept>

#include "StartupFixture.h"
#include "battle/loop/Battle.h"
#include "engine/Camera.h"
#include "foundation/Param.h"
#include "foundation/UnitySingleton.h"
#include "platform/RewardedVideo.h"
#include "player/GameManager.h"
#include "ui/UIMgr.h"
#include "ui/WindowManager.h"
#include "ui/startup/Boot.h"
#include "ui/startup/Main.h"

namespace {

const char* kDialog = "PromptLayer/DialogWindow";
const char* kDialogText = "PromptLayer/DialogWindow/Content/Desc";
const char* kUpdateNotice = "发现新版本，请到Tap平台下载最新版本。";

// A server that answers only the version check, with whatever the test wants, a little late.
class VersionServer {
 public:
  VersionServer(int status, std::string body) {
    // One request per connection; 0 here would race a new connection's first request.
    server_.set_keep_alive_max_count(1);
    server_.set_keep_alive_timeout(5);
    server_.Post("/Tavrin/VersionCode",
                 [this, status, body](const httplib::Request&, httplib::Response& response) {
                   std::this_thread::sleep_for(std::chrono::milliseconds(100));
                   response.status = status;
                   response.set_content(body, "text/plain; charset=utf-8");
                   ++answered;
                 });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~VersionServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::atomic<int> answered = 0;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

std::string AccountFile(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / platform::SignInLocal::kAccountFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using StartupChainTest = StartupTest;

TEST_F(StartupChainTest, ANewPlayerLogsInAndReachesTheTitleMenu) {
  StartServer();
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return InMainScene() && TitleMenuShown(); })) << LogText();
  Frames(2);
  EXPECT_TRUE(StartupFailure().empty()) << StartupFailure();

  EXPECT_EQ(SignIn().lastLoginScopes(), (std::vector<std::string>{"public_profile"}));
  const GameManager& game = GameManager::Instance();
  EXPECT_EQ(game.OpenId.size(), 32u);
  EXPECT_FALSE(game.UnionId.empty());
  EXPECT_FALSE(game.TapName.empty());
  EXPECT_NE(AccountFile(dataDir()).find(game.OpenId), std::string::npos) << "the new account is remembered";
  EXPECT_TRUE(Logged("sign-in: age compliance answered 0 (compliance passed)"))
      << "the compliance callback writes its code and message";

  // What start-up leaves behind survives the switch to the main scene; the boot scene is gone.
  EXPECT_FALSE(engine::FindObjectOfType<::Boot>());
  engine::Ref<engine::GameObject> camera = driver_.Resolve("Camera");
  ASSERT_TRUE(camera);
  EXPECT_FLOAT_EQ(camera->position().z, -10);
  ASSERT_TRUE(camera->GetComponent<engine::Camera>());
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->orthographicSize(), 5);
  EXPECT_TRUE(driver_.Resolve("Canvas"));
  engine::Ref<engine::GameObject> root = driver_.Resolve("GameRoot");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->GetComponent<UIMgr>());
  ASSERT_TRUE(root->GetComponent<WindowManager>());
  EXPECT_EQ(root->GetComponent<WindowManager>()->Camera(), camera->GetComponent<engine::Camera>());
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);

  // The battle controller is set up paused and hidden.
  ASSERT_TRUE(Main::Existing());
  engine::Ref<::Battle> battle = Main::Existing()->Battle();
  ASSERT_TRUE(battle);
  EXPECT_TRUE(battle->IsPause());
  EXPECT_FALSE(battle->owner().activeSelf());
}

TEST_F(StartupChainTest, AReturningPlayerIsSignedInWithoutALogin) {
  StartServer();
  {
    // An earlier run of the game logged in.
    platform::SignInLocal earlier{platform::DataFolder(dataDir())};
    earlier.Init({});
    earlier.Login({"public_profile"}, {});
    Frame();
  }
  std::string remembered = AccountFile(dataDir());
  ASSERT_FALSE(remembered.empty());

  Boot();
  ASSERT_TRUE(FramesUntil([&] { return InMainScene() && TitleMenuShown(); })) << LogText();
  EXPECT_TRUE(SignIn().lastLoginScopes().empty()) << "no login screen";
  EXPECT_NE(remembered.find(GameManager::Instance().OpenId), std::string::npos);
  EXPECT_EQ(AccountFile(dataDir()), remembered);
}

TEST_F(StartupChainTest, CancellingTheLoginQuitsTheGame) {
  StartServer();
  Boot("cancel");
  ASSERT_TRUE(FramesUntil([&] { return engine_.IsQuitting(); }, 60));
  EXPECT_TRUE(StartupFailure().empty()) << "the player chose to leave";
  EXPECT_FALSE(InMainScene());
  EXPECT_FALSE(std::filesystem::exists(dataDir() / platform::SignInLocal::kAccountFile));
}

TEST_F(StartupChainTest, AFailedLoginQuitsAndSaysWhy) {
  StartServer();
  Boot("fail:授权服务不可用");
  ASSERT_TRUE(FramesUntil([&] { return engine_.IsQuitting(); }, 60));
  EXPECT_NE(StartupFailure().find("授权服务不可用"), std::string::npos);
  EXPECT_FALSE(InMainScene());
}

TEST_F(StartupChainTest, AnAccountQueryErrorShowsTheDialogAndGoesNoFurther) {
  StartServer();
  Boot("query-error:网络连接超时");
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kDialog); }, 60));
  EXPECT_EQ(driver_.ReadPlainText(kDialogText).value_or(""), "获取用户信息失败 网络连接超时");
  Frames(60);
  EXPECT_EQ(engine_.activeSceneName(), "Scenes/Boot");
  EXPECT_FALSE(engine_.IsQuitting());
}

// The sign-in of a device whose login screen cannot be opened.
class LoginCannotStart : public platform::SignInLocal {
 public:
  using SignInLocal::SignInLocal;
  void Login(const std::vector<std::string>&, LoginDone) override {
    throw std::runtime_error("登录界面无法打开");
  }
};

TEST_F(StartupChainTest, ALoginThatCannotStartQuitsInsteadOfShowingTheAccountDialog) {
  StartServer();
  std::string error;
  ASSERT_TRUE(InstallStandIns(false, error)) << error;
  platform::InstallSignIn(std::make_unique<LoginCannotStart>(platform::DataFolder(dataDir())));
  ASSERT_TRUE(engine::LoadScene("Scenes/Boot"));
  ASSERT_TRUE(FramesUntil([&] { return engine_.IsQuitting(); }, 60)) << LogText();
  EXPECT_NE(StartupFailure().find("登录界面无法打开"), std::string::npos) << StartupFailure();
  EXPECT_FALSE(driver_.IsVisible(kDialog));
  EXPECT_FALSE(InMainScene());
}

TEST_F(StartupChainTest, TheAdServiceStartsWithAVideoLoadingAndSdkDiagnosticsOnlyInDebugBuilds) {
  StartServer();
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return InMainScene() && TitleMenuShown(); })) << LogText();
  EXPECT_TRUE(Logged("rewarded video: listening to the SDK's events, loading the first video"));
  ASSERT_TRUE(FramesUntil([&] { return platform::RewardedVideoSdk().IsReady(Param::AdPlacementId()); }, 200))
      << LogText();
  // Only the SDK's own debug log writes this line, and it names the placement.
#ifdef NDEBUG
  EXPECT_FALSE(Logged("rewarded video: loaded " + Param::AdPlacementId())) << LogText();
#else
  EXPECT_TRUE(Logged("rewarded video: loaded " + Param::AdPlacementId())) << LogText();
#endif
}

class ServerVersionTest : public StartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(ServerVersionTest, TheUpdatePromptOpensOnlyForANewerVersion) {
  const int latest = GetParam();
  StartServer(latest);
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return Logged("the server's version is " + std::to_string(latest)); }))
      << LogText();
  Frames(2);
  EXPECT_TRUE(InMainScene()) << "the main scene does not wait for the reply";
  EXPECT_TRUE(TitleMenuShown());
  EXPECT_EQ(driver_.IsVisible(kDialog), latest > 20);
  if (latest > 20) {
    EXPECT_EQ(driver_.ReadPlainText(kDialogText).value_or(""), kUpdateNotice) << "shown over the title menu";
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, ServerVersionTest, ::testing::Values(21, 20, 19));

struct OddReply {
  const char* name;
  int status;
  const char* body;
  const char* logged;
};

class VersionReplyTest : public StartupTest, public ::testing::WithParamInterface<OddReply> {};

TEST_P(VersionReplyTest, AnOddReplyIsLoggedAndChangesNothing) {
  VersionServer versions(GetParam().status, GetParam().body);
  Set("domain", versions.Url());
  Boot();
  ASSERT_TRUE(FramesUntil([&] { return Logged(GetParam().logged); })) << LogText();
  EXPECT_TRUE(InMainScene());
  EXPECT_FALSE(engine::FindObjectOfType<::Boot>()) << "the reply came after its sender was gone";
  Frames(2);
  EXPECT_FALSE(driver_.IsVisible(kDialog));
  EXPECT_TRUE(TitleMenuShown());
  if (*GetParam().body) {
    EXPECT_FALSE(Logged(GetParam().body)) << "reply bodies stay out of the log";
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, VersionReplyTest,
                         ::testing::Values(OddReply{"ServerError", 500, "oops-internal",
                                                    "/Tavrin/VersionCode failed: HTTP 500"},
                                           OddReply{"NotANumber", 200, "twenty-one", "not a version code"},
                                           OddReply{"Empty", 200, "", "not a version code"},
                                           OddReply{"PlusSign", 200, "+21", "not a version code"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
