#include <string>

#include "MenuServerStub.h"
#include "StartupFixture.h"
#include "battle/loop/Battle.h"
#include "engine/Input.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/startup/Main.h"

namespace {

constexpr const char* kEnter = "Main/Windows/MenuWindow/Content/EnterBtn";
constexpr const char* kBase = "Main/Windows/MainWindow";
constexpr const char* kGift = "Main/Windows/MainWindow/Main/BtnBox/Gift";
constexpr const char* kGiftWindow = "Main/Windows/MainWindow/Windows/GiftWindow";

// A new player's base screen after entering, against a server whose clock each test sets.
class BaseScreenServerTest : public StartupTest {
 protected:
  void SetUp() override {
    Set("domain", "http://127.0.0.1:" + std::to_string(stub_.Start()));
    stub_.Reply("/Tavrin/Login", "200#0#0#0#");
    stub_.Reply("/Tavrin/EnterGame", "Success");
    stub_.Reply("/Common/Time", "1700000000");
    Boot();
    ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kEnter); })) << LogText();
    GameManager::Instance().RefreshTapIdentifier("open-gift-1", "union-gift-1", "侠客");
    ASSERT_TRUE(driver_.Click(kEnter));
    ASSERT_TRUE(FramesUntil([&] { return driver_.IsVisible(kBase); })) << LogText();
    Frames(10);
    timeRequests_ = stub_.Count("/Common/Time");
  }
  // Taps the gift button (several times within one frame, before the request can be answered)
  // and lets the clock's reply arrive.
  void TapGift(int taps = 1) {
    engine::Vector2 centre;
    ASSERT_EQ(driver_.WhyNotTappable(kGift, centre), "");
    for (int i = 0; i < taps; ++i) {
      engine_.input().QueuePointer(engine::PointerAction::Down, centre);
      engine_.input().QueuePointer(engine::PointerAction::Up, centre);
    }
    ASSERT_TRUE(FramesUntil([&] { return stub_.Count("/Common/Time") > timeRequests_; }));
    Frames(30);
  }

  MenuServerStub stub_;
  size_t timeRequests_ = 0;
};

TEST_F(BaseScreenServerTest, TheGiftWindowOpensWithTheServersClock) {
  TapGift();
  EXPECT_TRUE(driver_.IsVisible(kGiftWindow));
  EXPECT_EQ(stub_.Count("/Common/Time"), timeRequests_ + 1);
}

TEST_F(BaseScreenServerTest, WithoutTheServersClockNothingOpens) {
  struct Case {
    const char* body;
    int status;
    const char* logged;
  };
  const Case cases[] = {{"busy", 503, "gift window: no server time"},
                        {"soon", 200, "gift window: the server's time is not an integer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    stub_.Reply("/Common/Time", c.body, c.status);
    TapGift();
    timeRequests_ = stub_.Count("/Common/Time");
    EXPECT_FALSE(driver_.IsVisible(kGiftWindow));
    EXPECT_TRUE(Logged(c.logged)) << LogText();
  }
}

// Taps while the clock is asked for do not ask again.
TEST_F(BaseScreenServerTest, TapsWhileTheClockIsAskedForAskOnce) {
  TapGift(3);
  EXPECT_EQ(stub_.Count("/Common/Time"), timeRequests_ + 1);
  EXPECT_TRUE(driver_.IsVisible(kGiftWindow));
}

// The idle start through the real rewarded-video stand-in: the video's events come from a worker
// thread, the reward reaches the main thread, and the battle starts 0.1 s after it.
TEST_F(BaseScreenServerTest, IdleModeStartsAfterTheRewardedVideo) {
  GameManager::Instance().SetVip(false);
  GameManager::Instance().Save()->overLevels = {1};
  WindowManager::Instance().MainRefresh();
  ASSERT_TRUE(driver_.Click("Main/Windows/MainWindow/Main/BattleClick"));
  ASSERT_TRUE(driver_.Click("PromptLayer/LevelWindow/Content/AdBtn"));
  ASSERT_TRUE(driver_.Click("PromptLayer/ConfirmWindow/Content/YesBtn"));
  engine::Ref<Battle> battle = Main::Instance().Battle();
  ASSERT_TRUE(FramesUntil([&] { return battle->GetBattleType() == BattleType::挂机; })) << LogText();
  EXPECT_EQ(battle->LevelId(), 1);
  EXPECT_EQ(battle->GetLevelItemType(), LevelItemType::关卡);
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/LevelWindow"));
  EXPECT_FALSE(driver_.IsVisible(kBase));
}

}  // namespace
