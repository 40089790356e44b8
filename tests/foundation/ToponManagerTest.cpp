#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "foundation/ToponManager.h"
#include "platform/RewardedVideoLocal.h"

namespace {

using platform::RewardedVideoEvent;
using platform::RewardedVideoEventType;

// An SDK whose video reports whatever events the test scripts, from a thread of its own.
class ScriptedVideoSdk : public platform::RewardedVideo {
 public:
  ~ScriptedVideoSdk() override { Join(); }
  void Init(const std::string&, const std::string&) override {}
  void SetDebugLog(bool) override {}
  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Load(const std::string&, const std::map<std::string, std::string>&) override { ++loads; }
  bool IsReady(const std::string&) override { return true; }
  void Show(const std::string& placementId) override {
    ++shows;
    Join();
    thread_ = std::thread([this, placementId] {
      for (RewardedVideoEventType type : script) listener_({type, placementId, "", ""});
    });
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  std::vector<RewardedVideoEventType> script;
  int loads = 0;
  int shows = 0;

 private:
  Listener listener_;
  std::thread thread_;
};

class ToponManagerTest : public ::testing::Test {
 protected:
  ToponManagerTest() {
    previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.emplace_back(line);
    });
  }
  ~ToponManagerTest() override { engine::SetLogSink(previousSink_); }

  void Use(platform::RewardedVideo& sdk, bool vip = false) {
    manager_ = std::make_unique<ToponManager>(sdk);
    manager_->SetHooks({[vip] { return vip; }, [this](const std::string& text) { errors_.push_back(text); }});
    sdk.Init(ToponManager::APPID(), ToponManager::APPKEY());
  }

  // Runs frames until the condition holds; the SDK's thread needs a moment of real time.
  bool FramesUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 400 && !condition(); ++i) {
      engine_.RunFrame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }
  void SettleFrames(int count = 20) {
    for (int i = 0; i < count; ++i) {
      engine_.RunFrame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  bool Logged(const std::string& part) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  engine::Engine engine_;
  std::unique_ptr<ToponManager> manager_;
  std::vector<std::string> errors_;

 private:
  engine::LogSink previousSink_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

TEST_F(ToponManagerTest, AVipPlayerIsRewardedAtOnceWithoutAVideo) {
  ScriptedVideoSdk sdk;
  Use(sdk, /*vip=*/true);
  manager_->LoadRewardAD();
  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  EXPECT_EQ(rewards, 1) << "synchronously, inside the request";
  EXPECT_EQ(sdk.shows, 0);
  EXPECT_EQ(sdk.loads, 1) << "only the preload; the load state is untouched";
  EXPECT_FALSE(manager_->HasPendingReward());
}

TEST_F(ToponManagerTest, NoVideoReadyShowsTheErrorToastAndLoadsOneForTheNextRequest) {
  platform::RewardedVideoLocal sdk;
  Use(sdk);
  // Subscribed, but nothing preloaded yet: the first request finds no video.
  manager_->ShowRewardAD([] {});
  EXPECT_EQ(errors_, (std::vector<std::string>{"广告加载失败,请稍后再试"}));
  ASSERT_TRUE(FramesUntil([&] { return sdk.IsReady(ToponManager::VIDEO_ADID()); }))
      << "the request started a load";
  manager_->LoadRewardAD();

  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  ASSERT_TRUE(FramesUntil([&] { return rewards == 1; }));
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(ToponManagerTest, TheRewardRunsOnTheMainThreadAfterTheHandOff) {
  platform::RewardedVideoLocal sdk;
  Use(sdk);
  manager_->LoadRewardAD();
  ASSERT_TRUE(FramesUntil([&] { return sdk.IsReady(ToponManager::VIDEO_ADID()); }));

  std::thread::id rewardedOn;
  int frameOfReward = -1;
  manager_->ShowRewardAD([&] {
    rewardedOn = std::this_thread::get_id();
    frameOfReward = engine::Time::frameCount();
  });
  int frameOfRequest = engine::Time::frameCount();
  ASSERT_TRUE(FramesUntil([&] { return frameOfReward >= 0; }));
  EXPECT_EQ(rewardedOn, std::this_thread::get_id());
  EXPECT_GT(frameOfReward, frameOfRequest) << "handed over at the start of a later frame";
  // After the close the next video is loaded.
  EXPECT_TRUE(FramesUntil([&] { return !manager_->IsPlaying() && sdk.IsReady(ToponManager::VIDEO_ADID()); }));
}

TEST_F(ToponManagerTest, SkippingTheVideoPaysNothingAndLoadsTheNext) {
  platform::RewardedVideoLocal sdk({.overlay = true, .videoSeconds = 5});
  Use(sdk);
  manager_->LoadRewardAD();
  ASSERT_TRUE(FramesUntil([&] { return sdk.IsReady(ToponManager::VIDEO_ADID()); }));

  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  ASSERT_TRUE(sdk.overlay());
  EXPECT_FALSE(sdk.IsReady(ToponManager::VIDEO_ADID())) << "the shown video is used up";
  engine::Driver driver(engine_);
  driver.Step(10);
  ASSERT_TRUE(driver.Click("RewardedVideoOverlay/CloseBtn")) << "the skip button";
  ASSERT_TRUE(FramesUntil([&] { return !manager_->IsPlaying() && sdk.IsReady(ToponManager::VIDEO_ADID()); }));
  SettleFrames();
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(sdk.overlay());
}

TEST_F(ToponManagerTest, WatchingTheOverlayToItsEndEarnsTheReward) {
  platform::RewardedVideoLocal sdk({.overlay = true, .videoSeconds = 0.5f});
  Use(sdk);
  manager_->LoadRewardAD();
  ASSERT_TRUE(FramesUntil([&] { return sdk.IsReady(ToponManager::VIDEO_ADID()); }));
  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  engine::Driver driver(engine_);
  driver.Step(20);
  EXPECT_EQ(driver.ReadText("RewardedVideoOverlay/Countdown").value_or(""), "广告 1 秒");
  ASSERT_TRUE(FramesUntil([&] { return rewards == 1; }));
  EXPECT_TRUE(manager_->IsPlaying()) << "the video stays until the player closes it";
  ASSERT_TRUE(driver.Click("RewardedVideoOverlay/CloseBtn"));
  ASSERT_TRUE(FramesUntil([&] { return !manager_->IsPlaying(); }));
  EXPECT_EQ(rewards, 1);
}

TEST_F(ToponManagerTest, ARepeatedRewardEventPaysOnce) {
  ScriptedVideoSdk sdk;
  sdk.script = {RewardedVideoEventType::VideoStarted, RewardedVideoEventType::Reward,
                RewardedVideoEventType::Reward, RewardedVideoEventType::Closed,
                RewardedVideoEventType::Reward};
  Use(sdk);
  manager_->LoadRewardAD();
  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  ASSERT_TRUE(FramesUntil([&] { return !manager_->IsPlaying(); }));
  sdk.Join();
  SettleFrames();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Logged("nothing waiting for it"));
}

TEST_F(ToponManagerTest, ASecondRequestWhileAVideoIsOnScreenIsRefused) {
  platform::RewardedVideoLocal sdk({.overlay = true, .videoSeconds = 0.5f});
  Use(sdk);
  manager_->LoadRewardAD();
  ASSERT_TRUE(FramesUntil([&] { return sdk.IsReady(ToponManager::VIDEO_ADID()); }));
  std::vector<std::string> paid;
  manager_->ShowRewardAD([&] { paid.push_back("first"); });
  manager_->ShowRewardAD([&] { paid.push_back("second"); });
  EXPECT_EQ(errors_, (std::vector<std::string>{"广告加载失败,请稍后再试"})) << "the player is told";
  ASSERT_TRUE(FramesUntil([&] { return !paid.empty(); }));
  engine::Driver(engine_).Click("RewardedVideoOverlay/CloseBtn");
  ASSERT_TRUE(FramesUntil([&] { return !manager_->IsPlaying(); }));
  SettleFrames();
  EXPECT_EQ(paid, (std::vector<std::string>{"first"}));
}

TEST_F(ToponManagerTest, AFailedPlayEndsTheVideoWithoutPaying) {
  ScriptedVideoSdk sdk;
  sdk.script = {RewardedVideoEventType::PlayFailed};
  Use(sdk);
  manager_->LoadRewardAD();
  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  ASSERT_TRUE(FramesUntil([&] { return !manager_->IsPlaying(); }));
  EXPECT_EQ(rewards, 0);
  // The player may ask again.
  sdk.Join();
  sdk.script = {RewardedVideoEventType::Reward, RewardedVideoEventType::Closed};
  manager_->ShowRewardAD([&] { ++rewards; });
  ASSERT_TRUE(FramesUntil([&] { return rewards == 1; }));
}

TEST_F(ToponManagerTest, AVipRewardDoesNotWaitForAVideoOnScreen) {
  ScriptedVideoSdk sdk;
  sdk.script = {RewardedVideoEventType::VideoStarted};
  Use(sdk);
  bool vip = false;
  manager_->SetHooks({[&vip] { return vip; }, [this](const std::string& text) { errors_.push_back(text); }});
  manager_->LoadRewardAD();
  manager_->ShowRewardAD([] {});
  sdk.Join();
  SettleFrames();
  ASSERT_TRUE(manager_->IsPlaying());
  vip = true;
  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(sdk.shows, 1);
}

// A video that goes quiet (its close event lost) must not refuse every reward for the rest of the run.
TEST_F(ToponManagerTest, AVideoWhoseEventsStopIsGivenUpAfterABoundedTime) {
  ScriptedVideoSdk sdk;
  sdk.script = {RewardedVideoEventType::VideoStarted};
  Use(sdk);
  manager_->LoadRewardAD();
  manager_->ShowRewardAD([] {});
  sdk.Join();
  SettleFrames();
  ASSERT_TRUE(manager_->IsPlaying());

  // Heard from a moment ago: still on screen, so a second request is refused.
  for (int second = 0; second < 100; ++second) engine_.RunFrame(1.0f);
  manager_->ShowRewardAD([] {});
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(sdk.shows, 1);

  // Silent for longer than any video and its end card.
  for (int second = 0; second < 21; ++second) engine_.RunFrame(1.0f);
  sdk.script = {RewardedVideoEventType::Reward, RewardedVideoEventType::Closed};
  int rewards = 0;
  manager_->ShowRewardAD([&] { ++rewards; });
  EXPECT_EQ(sdk.shows, 2) << "a new video is shown";
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(Logged("given up"));
  ASSERT_TRUE(FramesUntil([&] { return rewards == 1 && !manager_->IsPlaying(); }));
}

}  // namespace
