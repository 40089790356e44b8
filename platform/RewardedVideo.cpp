#include "platform/RewardedVideo.h"

#include "platform/RewardedVideoLocal.h"

namespace platform {
namespace {

std::unique_ptr<RewardedVideo>& Installed() {
  static std::unique_ptr<RewardedVideo> sdk;
  return sdk;
}

}  // namespace

const char* EventName(RewardedVideoEventType type) {
  switch (type) {
    case RewardedVideoEventType::Loaded:
      return "loaded";
    case RewardedVideoEventType::LoadFailed:
      return "load failed";
    case RewardedVideoEventType::VideoStarted:
      return "video started";
    case RewardedVideoEventType::VideoEnded:
      return "video ended";
    case RewardedVideoEventType::PlayFailed:
      return "play failed";
    case RewardedVideoEventType::Clicked:
      return "clicked";
    case RewardedVideoEventType::Reward:
      return "reward";
    case RewardedVideoEventType::Closed:
      return "closed";
  }
  return "unknown";
}

RewardedVideo& RewardedVideoSdk() {
  if (!Installed()) Installed() = std::make_unique<RewardedVideoLocal>();
  return *Installed();
}

void InstallRewardedVideo(std::unique_ptr<RewardedVideo> sdk) {
  Installed() = std::move(sdk);
}

}  // namespace platform
