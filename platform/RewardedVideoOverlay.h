#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "platform/RewardedVideoWorker.h"

namespace platform {

// The stand-in video on screen: a full-screen cover with a countdown over everything. Watching
// to the end earns the reward; the button skips the video before that and closes it after.
// It counts real time, whatever the game's speed.
class RewardedVideoOverlay : public engine::Component {
 public:
  static engine::Ref<engine::GameObject> Create(std::weak_ptr<RewardedVideoWorker> worker,
                                                std::string placementId, float seconds);

  void Update() override;
  void OnDestroy() override;
  void Close();

  bool watched() const { return watched_; }

 private:
  void Build();
  void ShowRemaining();
  void Report(std::vector<RewardedVideoEvent> events);

  std::weak_ptr<RewardedVideoWorker> worker_;
  std::string placementId_;
  float remaining_ = 0;
  bool watched_ = false;
  bool closed_ = false;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Text> buttonLabel_;
};

}  // namespace platform
