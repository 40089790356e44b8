#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// The eight things a rewarded-video SDK reports.
enum class RewardedVideoEventType {
  Loaded,
  LoadFailed,
  VideoStarted,
  VideoEnded,
  PlayFailed,
  Clicked,
  Reward,
  Closed,
};

const char* EventName(RewardedVideoEventType type);

struct RewardedVideoEvent {
  RewardedVideoEventType type = RewardedVideoEventType::Loaded;
  std::string placementId;
  std::string errorCode;  // LoadFailed and PlayFailed
  std::string message;
};

// A rewarded-video advertising SDK as the game uses it. The calls are made on the main thread;
// the events come on a thread of the SDK's own, so a listener must hand them over before it
// touches anything of the game.
class RewardedVideo {
 public:
  using Listener = std::function<void(const RewardedVideoEvent&)>;

  virtual ~RewardedVideo() = default;

  virtual void Init(const std::string& appId, const std::string& appKey) = 0;
  virtual void SetDebugLog(bool on) = 0;
  // Replaces the listener; called on the SDK's thread.
  virtual void SetListener(Listener listener) = 0;
  virtual void Load(const std::string& placementId, const std::map<std::string, std::string>& extra) = 0;
  virtual bool IsReady(const std::string& placementId) = 0;
  virtual void Show(const std::string& placementId) = 0;
};

// The installed SDK (the local stand-in, played at once, unless the program installs another).
RewardedVideo& RewardedVideoSdk();
void InstallRewardedVideo(std::unique_ptr<RewardedVideo> sdk);

}  // namespace platform
