#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MenuServerStub.h"
#include "StartupFixture.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "foundation/HttpUtils.h"
#include "foundation/Param.h"
#include "platform/SignInLocal.h"
#include "platform/SystemServices.h"
#include "player/CloudSave.h"
#include "player/GameManager.h"
#include "player/JsonSave.h"
#include "tests/platform/FaultyFileCalls.h"
#include "ui/WindowManager.h"
#include "ui/common/PromptItem.h"

namespace {

constexpr const char* kMenu = "Main/Windows/MenuWindow";
constexpr const char* kEnter = "Main/Windows/MenuWindow/Content/EnterBtn";
constexpr const char* kVersion = "Main/Windows/MenuWindow/Content/Version";
constexpr const char* kOther = "Main/Windows/MenuWindow/Content/OtherBtn";
constexpr const char* kPanel = "Main/Windows/MenuWindow/Windows/OtherWindow";
constexpr const char* kLoadCloud = "Main/Windows/MenuWindow/Windows/OtherWindow/Content/LoadCloudBtn";
constexpr const char* kReShouquan = "Main/Windows/MenuWindow/Windows/OtherWindow/Content/ReShouquanBtn";
constexpr const char* kReStart = "Main/Windows/MenuWindow/Windows/OtherWindow/Content/ReStartBtn";
constexpr const char* kBase = "Main/Windows/MainWindow";
constexpr const char* kDialog = "PromptLayer/DialogWindow";
constexpr const char* kDialogText = "PromptLayer/DialogWindow/Content/Desc";
constexpr const char* kConfirm = "PromptLayer/ConfirmWindow";
constexpr const char* kConfirmText = "PromptLayer/ConfirmWindow/Content/Desc";
constexpr const char* kYes = "PromptLayer/ConfirmWindow/Content/YesBtn";
constexpr const char* kNo = "PromptLayer/ConfirmWindow/Content/NoBtn";
constexpr const char* kErrorWindow = "PromptLayer/ErrorWindow";
constexpr const char* kForcedUpdate = "当前版本需要强制更新,请到Tap平台或者作者游戏群中下载最新版本。";
constexpr const char* kOpenId = "open-menu-1";

using Fields = std::vector<std::pair<std::string, std::string>>;

// The booted game on its title menu, talking to a server whose replies each test writes.
class MenuWindowTest : public StartupTest {
 protected:
  void SetUp() override {
    Set("domain", "http://127.0.0.1:" + std::to_string(stub_.Start()));
    stub_.Reply("/Tavrin/EnterGame", "Success");
    Boot();
    ASSERT_TRUE(FramesUntil([&] { return InMainScene() && TitleMenuShown(); })) << LogText();
    GameManager::Instance().RefreshTapIdentifier(kOpenId, "union-menu-1", "侠客");
    GameManager::Instance().SetVip(false);
    GameManager::Instance().SetQq("");
  }

  std::filesystem::path SaveFile() const { return dataDir() / "Data.sys"; }
  GameManager& game() { return GameManager::Instance(); }

  void Click(const char* path) {
    engine::DriverResult result = driver_.Click(path);
    ASSERT_TRUE(result) << path << ": " << result.message;
  }
  bool Entered() { return driver_.IsVisible(kBase) && !driver_.IsVisible(kMenu); }
  bool WaitEntered() {
    return FramesUntil([&] { return Entered(); });
  }
  bool WaitDialog() {
    return FramesUntil([&] { return driver_.IsVisible(kDialog); });
  }
  // Lets a reply that has been asked for arrive and be handled.
  void WaitRequest(const std::string& path, size_t count = 1) {
    ASSERT_TRUE(FramesUntil([&] { return stub_.Count(path) >= count; })) << path;
    Frames(30);
  }
  std::string DialogText() { return driver_.ReadText(kDialogText).value_or("<none>"); }

  // Active toasts, newest last.
  std::vector<std::pair<std::string, PromptType>> Toasts() {
    std::vector<std::pair<std::string, PromptType>> toasts;
    engine::Ref<engine::GameObject> content = driver_.Resolve("PromptLayer/PromptWindow/Content");
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::Ref<engine::GameObject> toast = content->GetChild(i);
      if (!toast->activeSelf()) continue;
      toasts.emplace_back(toast->Find("Text")->GetComponent<engine::Text>()->text(),
                          toast->GetComponent<PromptItem>()->type());
    }
    return toasts;
  }
  bool Toasted(const std::string& text, PromptType type) {
    for (const auto& toast : Toasts())
      if (toast.first == text && toast.second == type) return true;
    return false;
  }

  // A returning player's game on disk, with the given money and last daily reset.
  void WriteSave(int jinqian, int refreshTime) {
    game().CreateNewSave();
    game().Save()->jinqian = jinqian;
    game().Save()->adData = AdData{refreshTime, 1, 2, 3, 4, false};
    ASSERT_TRUE(SaveManager::Instance().Save());
  }
  static std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Back on the title menu, as after a fresh start.
  void BackToTitle() {
    WindowManager::Instance().MainWindow()->Hide();
    WindowManager::Instance().ShowMenu();
  }
  void TapScreen(engine::Vector2 point) {
    engine_.input().QueuePointer(engine::PointerAction::Down, point);
    Frame();
    engine_.input().QueuePointer(engine::PointerAction::Up, point);
    Frame();
  }

  MenuServerStub stub_;
};

TEST_F(MenuWindowTest, ShowsTheVersionAndOpensAndClosesTheSecondaryPanel) {
  EXPECT_EQ(driver_.ReadText(kVersion), "当前版本：1.10");
  EXPECT_FALSE(driver_.IsVisible(kPanel));
  Click(kOther);
  EXPECT_TRUE(driver_.IsVisible(kPanel));
  TapScreen({540, 80});
  EXPECT_FALSE(driver_.IsVisible(kPanel));
  EXPECT_TRUE(driver_.IsVisible(kMenu));
}

struct LoginCase {
  const char* name;
  const char* reply;
  bool enters;
  bool vip;
  const char* link;
  const char* dialog;  // shown instead of entering; null when none
  bool refused;
};

class MenuLoginReplyTest : public MenuWindowTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(MenuLoginReplyTest, SignInReplyDecidesWhetherThePlayerEnters) {
  const LoginCase& c = GetParam();
  stub_.Reply("/Tavrin/Login", c.reply);
  Click(kEnter);
  if (c.enters) {
    ASSERT_TRUE(WaitEntered()) << LogText();
  } else {
    ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kDialog) || driver_.IsVisible(kErrorWindow); }));
    Frames(5);
    EXPECT_FALSE(driver_.IsVisible(kBase));
    EXPECT_TRUE(driver_.IsVisible(kMenu));
  }
  EXPECT_EQ(game().IsVip(), c.vip);
  EXPECT_EQ(game().QQNumber(), c.link);
  EXPECT_EQ(driver_.IsVisible(kDialog), c.dialog != nullptr);
  if (c.dialog) {
    EXPECT_EQ(DialogText(), c.dialog);
  }
  EXPECT_EQ(driver_.IsVisible(kErrorWindow), c.refused);
  ASSERT_EQ(stub_.Count("/Tavrin/Login"), 1u);
  EXPECT_EQ(stub_.Requests("/Tavrin/Login")[0].fields,
            (Fields{{"open_id", kOpenId}, {"union_id", "union-menu-1"}, {"tap_name", "侠客"}}));
}

constexpr const char* kBadReply = "服务器返回的登录信息有误，请稍后再试。";

INSTANTIATE_TEST_SUITE_P(
    Replies, MenuLoginReplyTest,
    ::testing::Values(
        LoginCase{"Vip", "200#1#0#0#https://group.example/g1", true, true, "https://group.example/g1",
                  nullptr, false},
        LoginCase{"NotVip", "200#2#0#0#", true, false, "", nullptr, false},
        LoginCase{"MinVersionEqual", "200#0#0#20#https://g", true, false, "https://g", nullptr, false},
        LoginCase{"NoMinVersion", "200#0#0#-1#https://g", true, false, "https://g", nullptr, false},
        LoginCase{"ForcedUpdate", "200#1#0#21#https://g", false, false, "", kForcedUpdate, false},
        LoginCase{"Refused", "200#1#1#0#https://g", false, true, "https://g", nullptr, true},
        LoginCase{"TooFewFields", "200#1#0#0", false, false, "", kBadReply, false},
        LoginCase{"NotAnInteger", "200#yes#0#0#l", false, false, "", kBadReply, false},
        LoginCase{"PlusSign", "200#+1#0#0#l", false, false, "", kBadReply, false},
        LoginCase{"BlanksAroundNumbers", "200# 1#0 #0\t#l", true, true, "l", nullptr, false},
        LoginCase{"Fraction", "200#1#0#0.5#l", false, false, "", kBadReply, false},
        LoginCase{"Empty", "", false, false, "", kBadReply, false}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(MenuWindowTest, TransportErrorShowsItsTextAndAnotherTryCanEnter) {
  stub_.Reply("/Tavrin/Login", "busy", 503);
  Click(kEnter);
  ASSERT_TRUE(WaitDialog());
  EXPECT_EQ(DialogText(), HttpUtils::kServerErrorText);
  EXPECT_TRUE(Logged("/Tavrin/Login failed: HTTP 503")) << LogText();
  EXPECT_TRUE(driver_.IsVisible(kMenu));
  Click("PromptLayer/DialogWindow/Content/CloseBtn");
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  Click(kEnter);
  EXPECT_TRUE(WaitEntered());
}

TEST_F(MenuWindowTest, RefusedAccountWindowShowsTheOpenIdAndCopiesIt) {
  stub_.Reply("/Tavrin/Login", "200#0#1#0#");
  Click(kEnter);
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kErrorWindow); }));
  EXPECT_EQ(driver_.ReadText("PromptLayer/ErrorWindow/Content/Code"), std::string("ErrorCode:") + kOpenId);
  EXPECT_EQ(driver_.ReadText("PromptLayer/ErrorWindow/Content/Desc"),
            "检测到您的账号存在过作弊、修改数据等操作，无法继续进行游戏。如给您带来不便深感歉意，详细情况可联"
            "系开发者进行确认。");
  Click("PromptLayer/ErrorWindow/Content/Btn");
  EXPECT_EQ(platform::Services().ClipboardText(), kOpenId);
  Frames(2);
  EXPECT_TRUE(Toasted("复制成功", PromptType::Normal));
  EXPECT_TRUE(driver_.IsVisible(kErrorWindow)) << "the player cannot go on";
  EXPECT_FALSE(driver_.IsVisible(kBase));
}

TEST_F(MenuWindowTest, NewPlayerGetsANewGameWithoutATimeRequest) {
  ASSERT_FALSE(std::filesystem::exists(SaveFile()));
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  Click(kEnter);
  ASSERT_TRUE(WaitEntered()) << LogText();
  Frames(30);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
  ASSERT_TRUE(game().Save());
  EXPECT_EQ(game().Save()->adData, AdData{});
  EXPECT_EQ(stub_.Count("/Common/Time"), 0u);
  EXPECT_EQ(stub_.Count("/Tavrin/EnterGame"), 0u);
}

TEST_F(MenuWindowTest, ReturningPlayerEntersReportsTheEntryAndResetsDailyCountersOnANewChinaDay) {
  // 1699974800 is 2023-11-14 23:13:20 at UTC+8 (15:13:20 UTC).
  constexpr int kLateEvening = 1699974800;
  struct Case {
    const char* name;
    int stored;
    const char* serverTime;
    bool reset;
  };
  const Case cases[] = {
      {"same day, an hour later", kLateEvening - 3600, "1699974800", false},
      {"past midnight at UTC+8, same UTC day", kLateEvening, "1699978400", true},
      {"the first reset ever", 0, "1699974800", true},
      {"a clock behind the stored reset", kLateEvening, "1699900000", false},
      {"not an integer", 0, "soon", false},
  };
  size_t requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSave(4321, c.stored);
    game().SetSave(nullptr);
    stub_.Reply("/Tavrin/Login", "200#0#0#0#");
    stub_.Reply("/Common/Time", c.serverTime);
    Click(kEnter);
    ASSERT_TRUE(WaitEntered());
    ++requests;
    WaitRequest("/Common/Time", requests);
    WaitRequest("/Tavrin/EnterGame", requests);
    ASSERT_TRUE(game().Save());
    EXPECT_EQ(game().Jinqian(), 4321) << "the saved game was loaded";
    const AdData expected =
        c.reset ? AdData{std::stoi(c.serverTime), 10, 5, 5, 5, false} : AdData{c.stored, 1, 2, 3, 4, false};
    EXPECT_EQ(game().Save()->adData, expected);
    // What is on disk matches what is in play.
    LoadResult onDisk = SaveManager::Instance().Load();
    ASSERT_TRUE(onDisk.save);
    EXPECT_EQ(onDisk.save->adData, expected);
    EXPECT_TRUE(stub_.Requests("/Common/Time").back().fields.empty());
    EXPECT_EQ(stub_.Requests("/Tavrin/EnterGame").back().fields,
              (Fields{{"open_id", kOpenId}, {"jinqian", "4321"}, {"error", ""}}));
    BackToTitle();
  }
}

TEST_F(MenuWindowTest, NoServerReachableShowsTheGamesSentenceAndLogsTheReason) {
  int closedPort = 0;
  {
    MenuServerStub gone;
    closedPort = gone.Start();
  }
  Set("domain", "http://127.0.0.1:" + std::to_string(closedPort));
  Click(kEnter);
  ASSERT_TRUE(WaitDialog());
  EXPECT_EQ(DialogText(), "无法连接服务器，请检查网络后再试。");
  EXPECT_TRUE(Logged("/Tavrin/Login failed: ")) << LogText();
  EXPECT_TRUE(Logged("onnect")) << "libcurl's own reason is kept for the log";
  EXPECT_TRUE(driver_.IsVisible(kMenu));
}

TEST_F(MenuWindowTest, TimeRequestFailureShowsItsTextAndChangesNothing) {
  WriteSave(10, 0);
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  stub_.Reply("/Common/Time", "down", 500);
  Click(kEnter);
  ASSERT_TRUE(WaitEntered());
  ASSERT_TRUE(WaitDialog());
  EXPECT_EQ(DialogText(), HttpUtils::kServerErrorText);
  EXPECT_TRUE(Logged("/Common/Time failed: HTTP 500")) << LogText();
  EXPECT_EQ(game().Save()->adData, (AdData{0, 1, 2, 3, 4, false}));
}

TEST_F(MenuWindowTest, UnreadableSaveIsNeverReplacedWithoutThePlayersChoice) {
  { std::ofstream(SaveFile(), std::ios::binary) << "not a saved game"; }
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  Click(kEnter);
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kConfirm); }));
  EXPECT_NE(driver_.ReadText(kConfirmText)->find("存档已损坏"), std::string::npos);
  Click(kNo);
  Frames(5);
  EXPECT_TRUE(driver_.IsVisible(kMenu));
  EXPECT_FALSE(driver_.IsVisible(kBase));
  EXPECT_EQ(FileText(SaveFile()), "not a saved game");
  EXPECT_EQ(stub_.Count("/Common/Time"), 0u);

  Click(kEnter);
  ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kConfirm); }));
  Click(kYes);
  ASSERT_TRUE(WaitEntered());
  EXPECT_TRUE(game().Save());
  EXPECT_NE(FileText(SaveFile()), "not a saved game");
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
    if (entry.path().filename().string().rfind("Data.sys.unreadable-", 0) == 0)
      keptAside |= FileText(entry.path()) == "not a saved game";
  }
  EXPECT_TRUE(keptAside) << "the unreadable game is kept for recovery";
}

TEST_F(MenuWindowTest, GameRestoredFromTheBackupIsEnteredWithAToast) {
  WriteSave(777, 0);
  ASSERT_TRUE(SaveManager::Instance().Save());  // the first write becomes the backup
  { std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << "broken"; }
  game().SetSave(nullptr);
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  stub_.Reply("/Common/Time", "0");
  Click(kEnter);
  ASSERT_TRUE(WaitEntered());
  EXPECT_EQ(game().Jinqian(), 777);
  EXPECT_TRUE(Toasted("本地存档已损坏，已从备份恢复", PromptType::Normal));
}

struct CloudCase {
  const char* name;
  std::string reply;
  int status;
  const char* dialog;
  const char* errorToast;
};

TEST_F(MenuWindowTest, CloudLoadVerdictsLeaveTheLocalGameAlone) {
  const CloudCase cases[] = {
      {"no copy", "Null", 200, nullptr, "暂无云存档数据"},
      {"daily limit", "Loaded", 200, nullptr, "今日已加载过2次云存档，无法再次加载。"},
      {"too old", "Update", 200, kForcedUpdate, nullptr},
      {"broken copy", "{\"uniqueId\": 3", 200, "云存档数据异常，无法加载", nullptr},
      {"transport error", "gone", 502, HttpUtils::kServerErrorText, nullptr},
  };
  WriteSave(555, 0);
  const std::string before = FileText(SaveFile());
  size_t requests = 0;
  for (const CloudCase& c : cases) {
    SCOPED_TRACE(c.name);
    stub_.Reply("/Tavrin/LoadCloud", c.reply, c.status);
    Click(kOther);
    Click(kLoadCloud);
    EXPECT_EQ(driver_.ReadText(kConfirmText),
              "加载云存档每日仅限2次机会。加载云存档后本地存档将丢失，是否加载云存档？");
    Click(kYes);
    WaitRequest("/Tavrin/LoadCloud", ++requests);
    EXPECT_EQ(stub_.Requests("/Tavrin/LoadCloud").back().fields,
              (Fields{{"open_id", kOpenId}, {"update_code", "20"}}));
    if (c.dialog) {
      ASSERT_TRUE(driver_.IsVisible(kDialog));
      EXPECT_EQ(DialogText(), c.dialog);
      Click("PromptLayer/DialogWindow/Content/CloseBtn");
    }
    if (c.errorToast) {
      EXPECT_TRUE(Toasted(c.errorToast, PromptType::Error));
    }
    EXPECT_EQ(game().Jinqian(), 555);
    EXPECT_EQ(FileText(SaveFile()), before);
    EXPECT_EQ(stub_.Count("/Tavrin/Login"), 0u);
    EXPECT_TRUE(driver_.IsVisible(kMenu));
    TapScreen({540, 80});  // closes the panel
  }
}

TEST_F(MenuWindowTest, ValidCloudCopyIsInstalledWrittenAndEntered) {
  WriteSave(555, 0);
  Save cloud = *game().Save();
  cloud.jinqian = 98765;
  const std::string copy = JsonSaveText(CloudSave::SaveToJsonSave(cloud));
  stub_.Reply("/Tavrin/LoadCloud", copy);
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  stub_.Reply("/Common/Time", "1700000000");
  Click(kOther);
  Click(kLoadCloud);
  Click(kYes);
  ASSERT_TRUE(WaitEntered()) << LogText();
  EXPECT_EQ(stub_.Count("/Tavrin/Login"), 1u) << "the player signs in again";
  EXPECT_EQ(game().Jinqian(), 98765);
  LoadResult onDisk = SaveManager::Instance().Load();
  ASSERT_TRUE(onDisk.save);
  EXPECT_EQ(onDisk.save->jinqian, 98765);
}

// The copy the disk refused is the game: entering neither reads the old file back nor spends another
// of the day's loads, and tries the write again.
TEST_F(MenuWindowTest, ACloudCopyTheDiskRefusedIsEnteredAndWrittenOnTheNextTry) {
  WriteSave(555, 0);
  const std::string before = FileText(SaveFile());
  Save cloud = *game().Save();
  cloud.jinqian = 98765;
  cloud.adData.RefreshTime = 1700000000;  // reset today already: the time reply writes nothing
  stub_.Reply("/Tavrin/LoadCloud", JsonSaveText(CloudSave::SaveToJsonSave(cloud)));
  stub_.Reply("/Tavrin/Login", "gone", 502);
  stub_.Reply("/Common/Time", "1700000000");
  auto calls = std::make_shared<FaultyFileCalls>();
  calls->failOpenErrno = EACCES;
  SaveManager::Instance().SetFolder(platform::DataFolder(dataDir(), calls));
  Click(kOther);
  Click(kLoadCloud);
  Click(kYes);
  WaitRequest("/Tavrin/Login");
  EXPECT_TRUE(Toasted("保存失败", PromptType::Error));
  EXPECT_TRUE(Logged("Permission denied"));
  EXPECT_EQ(FileText(SaveFile()), before);
  ASSERT_TRUE(WaitDialog()) << "the sign-in failed";
  Click("PromptLayer/DialogWindow/Content/CloseBtn");
  TapScreen({540, 80});  // closes the panel

  *calls = FaultyFileCalls();
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  Click(kEnter);
  ASSERT_TRUE(WaitEntered()) << LogText();
  EXPECT_EQ(game().Jinqian(), 98765) << "the copy in memory, not the old file";
  EXPECT_EQ(stub_.Count("/Tavrin/LoadCloud"), 1u);
  WaitRequest("/Common/Time");
  LoadResult onDisk = SaveManager::Instance().Load();
  ASSERT_TRUE(onDisk.save);
  EXPECT_EQ(onDisk.save->jinqian, 98765) << "entering wrote the copy";
}

TEST_F(MenuWindowTest, CloudLoadWithoutAnAccountSendsNothing) {
  game().RefreshTapIdentifier("", "", "");
  Click(kOther);
  Click(kLoadCloud);
  Click(kYes);
  ASSERT_TRUE(WaitDialog());
  EXPECT_EQ(DialogText(), "账号信息获取失败");
  Frames(30);
  EXPECT_EQ(stub_.Count("/Tavrin/LoadCloud"), 0u);
}

TEST_F(MenuWindowTest, RestartDeletesTheGameAndEntersWithANewOne) {
  WriteSave(4242, 0);
  stub_.Reply("/Tavrin/Login", "200#0#0#0#");
  Click(kOther);
  Click(kReStart);
  EXPECT_EQ(driver_.ReadText(kConfirmText), "重新开始游戏原来存档将会被删除，是否重新开始游戏?");
  Click(kYes);
  ASSERT_TRUE(WaitEntered());
  Frames(30);
  EXPECT_NE(game().Jinqian(), 4242);
  EXPECT_EQ(stub_.Count("/Common/Time"), 0u) << "a new player sends no time request";
  LoadResult onDisk = SaveManager::Instance().Load();
  ASSERT_TRUE(onDisk.save);
  EXPECT_NE(onDisk.save->jinqian, 4242);
}

TEST_F(MenuWindowTest, RestartCancelledKeepsTheGame) {
  WriteSave(4242, 0);
  const std::string before = FileText(SaveFile());
  Click(kOther);
  Click(kReStart);
  Click(kNo);
  Frames(10);
  EXPECT_EQ(FileText(SaveFile()), before);
  EXPECT_EQ(stub_.Count("/Tavrin/Login"), 0u);
}

TEST_F(MenuWindowTest, ReauthoriseSignsInAgainAndSaysSo) {
  Click(kOther);
  Click(kReShouquan);
  ASSERT_TRUE(FramesUntil([&] { return game().OpenId != kOpenId; }));
  Frames(2);
  EXPECT_FALSE(game().OpenId.empty());
  EXPECT_EQ(SignIn().lastLoginScopes(), std::vector<std::string>{"public_profile"});
  EXPECT_TRUE(Toasted(game().TapName + "账号授权成功", PromptType::Normal));
  EXPECT_TRUE(driver_.IsVisible(kMenu));
}

TEST_F(MenuWindowTest, ReauthoriseFailureOrCancellationSaysWhyAndKeepsTheAccount) {
  struct Case {
    const char* name;
    platform::SignInScript script;
    const char* dialog;
  };
  const Case cases[] = {
      {"failed", {platform::SignInScript::Mode::FailLogin, "login service down"}, "login service down"},
      {"cancelled", {platform::SignInScript::Mode::CancelLogin, ""}, "授权已取消"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scripted = std::make_unique<platform::SignInLocal>(platform::DataFolder(dataDir()), c.script);
    scripted->Init({});
    platform::InstallSignIn(std::move(scripted));
    Click(kOther);
    Click(kReShouquan);
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(DialogText(), c.dialog);
    EXPECT_EQ(game().OpenId, kOpenId);
    EXPECT_FALSE(Toasted(game().TapName + "账号授权成功", PromptType::Normal));
    EXPECT_TRUE(driver_.IsVisible(kMenu));
    EXPECT_FALSE(driver_.IsVisible(kBase));
    Click("PromptLayer/DialogWindow/Content/CloseBtn");
    TapScreen({540, 80});  // closes the panel
  }
}

// The base screen's pop-ups, opened from its button box.
class MenuPopUpTest : public MenuWindowTest {
 protected:
  static constexpr const char* kSaveWindow = "Main/Windows/MainWindow/Windows/SaveWindow";
  static constexpr const char* kJoinWindow = "Main/Windows/MainWindow/Windows/JoinWindow";

  void EnterAndOpen(const char* button, const char* window) {
    stub_.Reply("/Tavrin/Login", "200#0#0#0#");
    Click(kEnter);
    ASSERT_TRUE(WaitEntered());
    EXPECT_FALSE(driver_.IsVisible(window)) << "closed until its button is tapped";
    Click(button);
    ASSERT_TRUE(driver_.IsVisible(window));
  }
};

TEST_F(MenuPopUpTest, SaveWindowWritesTheGameAndTheBackdropCloses) {
  EnterAndOpen("Main/Windows/MainWindow/Main/BtnBox/Save", kSaveWindow);
  game().Save()->jinqian = 31337;
  Click("Main/Windows/MainWindow/Windows/SaveWindow/Content/Btn");
  Frames(2);
  EXPECT_TRUE(Toasted("保存成功", PromptType::Normal));
  LoadResult onDisk = SaveManager::Instance().Load();
  ASSERT_TRUE(onDisk.save);
  EXPECT_EQ(onDisk.save->jinqian, 31337);
  TapScreen({540, 80});
  EXPECT_FALSE(driver_.IsVisible(kSaveWindow));
}

TEST_F(MenuPopUpTest, AFailedSaveFromTheSaveWindowSaysSo) {
  EnterAndOpen("Main/Windows/MainWindow/Main/BtnBox/Save", kSaveWindow);
  auto calls = std::make_shared<FaultyFileCalls>();
  calls->bytesBeforeDiskFull = 0;
  SaveManager::Instance().SetFolder(platform::DataFolder(dataDir(), calls));
  Click("Main/Windows/MainWindow/Windows/SaveWindow/Content/Btn");
  Frames(2);
  EXPECT_TRUE(Toasted("保存失败", PromptType::Error));
  EXPECT_FALSE(Toasted("保存成功", PromptType::Normal));
  EXPECT_TRUE(Logged("No space left on device"));
}

TEST_F(MenuPopUpTest, JoinWindowOpensTheServersLinkElseTheBuiltInOne) {
  EnterAndOpen("Main/Windows/MainWindow/Main/BtnBox/Join", kJoinWindow);
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Windows/JoinWindow/Content/Desc"),
            "游戏是作者个人开发，能力有限。如发现bug或有任何问题可以加群联系作者。");
  auto& services = dynamic_cast<platform::HeadlessSystemServices&>(platform::Services());
  const size_t opened = services.openedUrls().size();
  Click("Main/Windows/MainWindow/Windows/JoinWindow/Content/Btn");
  game().SetQq("https://group.example/from-server");
  Click("Main/Windows/MainWindow/Windows/JoinWindow/Content/Btn");
  ASSERT_EQ(services.openedUrls().size(), opened + 2);
  EXPECT_EQ(services.openedUrls()[opened], Param::GroupLink());
  EXPECT_EQ(services.openedUrls()[opened + 1], "https://group.example/from-server");
  TapScreen({540, 80});
  EXPECT_FALSE(driver_.IsVisible(kJoinWindow));
}

}  // namespace
