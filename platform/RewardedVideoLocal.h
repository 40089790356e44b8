#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "platform/RewardedVideo.h"
#include "platform/RewardedVideoWorker.h"

namespace platform {

struct RewardedVideoLocalOptions {
  // Show the stand-in video: an overlay with a countdown, for a window. Otherwise a video
  // "plays" at once and is watched to its end (headless runs).
  bool overlay = false;
  float videoSeconds = 5;
  // False: no video is ever available, so every load fails.
  bool fill = true;
};

// The rewarded-video SDK of a local installation. Loading and the video's events run on a worker
// thread of its own, which reports every event in order, as a real SDK does; so the game's
// hand-off to the main thread is exercised for real.
class RewardedVideoLocal : public RewardedVideo {
 public:
  explicit RewardedVideoLocal(RewardedVideoLocalOptions options = {});
  // Stops the worker; events not yet reported are dropped.
  ~RewardedVideoLocal() override;

  void Init(const std::string& appId, const std::string& appKey) override;
  void SetDebugLog(bool on) override;
  void SetListener(Listener listener) override;
  void Load(const std::string& placementId, const std::map<std::string, std::string>& extra) override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId) override;

  // The overlay of the video on screen; null when none is.
  engine::Ref<engine::GameObject> overlay() const { return overlay_; }

 private:
  RewardedVideoLocalOptions options_;
  bool initialised_ = false;
  // Shared with the overlay, which may outlive this object by a frame.
  std::shared_ptr<RewardedVideoWorker> worker_;
  engine::Ref<engine::GameObject> overlay_;
};

}  // namespace platform
