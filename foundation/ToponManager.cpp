#include "foundation/ToponManager.h"

#include <utility>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "foundation/Param.h"

namespace {

std::string Describe(const platform::RewardedVideoEvent& event) {
  std::string text = event.placementId;
  if (!event.errorCode.empty()) text += " code " + event.errorCode;
  if (!event.message.empty()) text += ": " + event.message;
  return text;
}

}  // namespace

ToponManager::ToponManager() = default;

ToponManager::ToponManager(platform::RewardedVideo& sdk) : _sdk(&sdk) {}

// The SDK may be gone already; the events it still hands over test _alive.
ToponManager::~ToponManager() = default;

const std::string& ToponManager::APPID() {
  return Param::AdAppId();
}
const std::string& ToponManager::APPKEY() {
  return Param::AdAppKey();
}
const std::string& ToponManager::VIDEO_ADID() {
  return Param::AdPlacementId();
}

platform::RewardedVideo& ToponManager::Sdk() const {
  return _sdk ? *_sdk : platform::RewardedVideoSdk();
}

void ToponManager::LoadRewardAD() {
  engine::Log("rewarded video: listening to the SDK's events, loading the first video");
  std::weak_ptr<int> alive = _alive;
  Sdk().SetListener([this, alive](const platform::RewardedVideoEvent& event) {
    engine::PostToMainThread([this, alive, event] {
      if (alive.lock()) Dispatch(event);
    });
  });
  RequestVideo();
}

void ToponManager::RequestVideo() {
  Sdk().Load(VIDEO_ADID(), {});
}

void ToponManager::ShowRewardAD(std::function<void()> reward) {
  if (_hooks.isVip && _hooks.isVip()) {
    // No video, so one on screen is no obstacle.
    _onReward = std::move(reward);
    std::function<void()> action = std::exchange(_onReward, nullptr);
    if (action) action();
    return;
  }
  // A tap that gets through while a video plays must not start a second one.
  if (_playing && !GiveUpSilentVideo()) {
    engine::LogWarning("rewarded video: refused a second video while one is on screen");
    return ShowNotReady();
  }
  _onReward = std::move(reward);
  if (Sdk().IsReady(VIDEO_ADID())) {
    _playing = true;
    _lastVideoEvent = engine::Time::unscaledTime();
    Sdk().Show(VIDEO_ADID());
    return;
  }
  ShowNotReady();
  RequestVideo();
}

bool ToponManager::GiveUpSilentVideo() {
  if (engine::Time::unscaledTime() - _lastVideoEvent < kSilentVideoSeconds) return false;
  engine::LogWarning("rewarded video: nothing heard from the video on screen for " +
                     std::to_string(static_cast<int>(kSilentVideoSeconds)) + " s; given up");
  _playing = false;
  return true;
}

void ToponManager::ShowNotReady() {
  if (_hooks.showError) _hooks.showError("广告加载失败,请稍后再试");
}

void ToponManager::Dispatch(const platform::RewardedVideoEvent& event) {
  using Type = platform::RewardedVideoEventType;
  _lastVideoEvent = engine::Time::unscaledTime();
  switch (event.type) {
    case Type::Loaded:
      return onAdLoad(event);
    case Type::LoadFailed:
      return onAdLoadFail(event);
    case Type::VideoStarted:
      return onAdVideoStartEvent(event);
    case Type::VideoEnded:
      return onAdVideoEndEvent(event);
    case Type::PlayFailed:
      return onAdVideoPlayFail(event);
    case Type::Clicked:
      return onAdClick(event);
    case Type::Reward:
      return onReward(event);
    case Type::Closed:
      return onAdVideoClosedEvent(event);
  }
}

void ToponManager::onAdLoad(const platform::RewardedVideoEvent& event) {
  engine::Log("rewarded video loaded: " + Describe(event));
}

void ToponManager::onAdLoadFail(const platform::RewardedVideoEvent& event) {
  engine::LogWarning("rewarded video failed to load: " + Describe(event));
}

void ToponManager::onAdVideoStartEvent(const platform::RewardedVideoEvent& event) {
  engine::Log("rewarded video started: " + Describe(event));
}

void ToponManager::onAdVideoEndEvent(const platform::RewardedVideoEvent& event) {
  engine::Log("rewarded video ended: " + Describe(event));
}

void ToponManager::onAdVideoPlayFail(const platform::RewardedVideoEvent& event) {
  engine::LogWarning("rewarded video failed to play: " + Describe(event));
  _playing = false;
}

void ToponManager::onAdClick(const platform::RewardedVideoEvent& event) {
  engine::Log("rewarded video clicked: " + Describe(event));
}

void ToponManager::onReward(const platform::RewardedVideoEvent& event) {
  engine::Log("rewarded video reward: " + Describe(event));
  // Cleared before it runs, so a repeated reward event pays nothing more.
  std::function<void()> action = std::exchange(_onReward, nullptr);
  if (!action) {
    engine::LogWarning("rewarded video: a reward arrived with nothing waiting for it; ignored");
    return;
  }
  action();
}

void ToponManager::onAdVideoClosedEvent(const platform::RewardedVideoEvent& event) {
  engine::Log("rewarded video closed: " + Describe(event));
  _playing = false;
  RequestVideo();
}
