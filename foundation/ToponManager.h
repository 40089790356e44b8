#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/RewardedVideo.h"

// Rewarded videos for the screens: ShowRewardAD(reward) plays one and runs reward once the player
// has earned it; VIP players get the reward at once. One video is kept loaded. While a video is on
// screen a second request is refused with the not-ready toast, unless the video has not been heard
// from for kSilentVideoSeconds: its events were lost, and it is given up. The SDK reports on
// a thread of its own; every event is handed to the main thread, in order, before it is handled,
// so rewards touch game state on the main thread only.
//
// Who is VIP and how an error toast is shown live above this layer: the start-up chain installs
// them with SetHooks.
class ToponManager : public Singleton<ToponManager> {
 public:
  struct Hooks {
    std::function<bool()> isVip;
    std::function<void(const std::string& message)> showError;
  };

  // The SDK is the installed one (platform::RewardedVideoSdk()) unless one is given.
  ToponManager();
  explicit ToponManager(platform::RewardedVideo& sdk);
  ~ToponManager();

  // Longer than a video and its end card take between two events.
  static constexpr float kSilentVideoSeconds = 120;

  static const std::string& APPID();
  static const std::string& APPKEY();
  static const std::string& VIDEO_ADID();

  void SetHooks(Hooks hooks) { _hooks = std::move(hooks); }

  // Subscribes to the SDK's events and preloads the first video.
  void LoadRewardAD();
  void ShowRewardAD(std::function<void()> reward);

  // The SDK's events, on the main thread.
  void onAdLoad(const platform::RewardedVideoEvent& event);
  void onAdLoadFail(const platform::RewardedVideoEvent& event);
  void onAdVideoStartEvent(const platform::RewardedVideoEvent& event);
  void onAdVideoEndEvent(const platform::RewardedVideoEvent& event);
  void onAdVideoPlayFail(const platform::RewardedVideoEvent& event);
  void onAdClick(const platform::RewardedVideoEvent& event);
  void onReward(const platform::RewardedVideoEvent& event);
  void onAdVideoClosedEvent(const platform::RewardedVideoEvent& event);

  // A video is on screen (shown and not yet closed or failed).
  bool IsPlaying() const { return _playing; }
  bool HasPendingReward() const { return static_cast<bool>(_onReward); }

 private:
  platform::RewardedVideo& Sdk() const;
  void Dispatch(const platform::RewardedVideoEvent& event);
  void RequestVideo();
  // Ends the video on screen when it has been silent too long; true when it did.
  bool GiveUpSilentVideo();
  void ShowNotReady();

  platform::RewardedVideo* _sdk = nullptr;
  Hooks _hooks;
  std::function<void()> _onReward;
  bool _playing = false;
  // Unscaled game time of the latest show or event.
  float _lastVideoEvent = 0;
  // Events handed to the main thread check it first: they may arrive after this manager is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
