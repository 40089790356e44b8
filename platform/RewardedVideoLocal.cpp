#include "platform/RewardedVideoLocal.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/RewardedVideoOverlay.h"

namespace platform {

RewardedVideoLocal::RewardedVideoLocal(RewardedVideoLocalOptions options)
    : options_(options), worker_(std::make_shared<RewardedVideoWorker>()) {}

RewardedVideoLocal::~RewardedVideoLocal() = default;

void RewardedVideoLocal::Init(const std::string&, const std::string&) {
  initialised_ = true;
  engine::Log("rewarded video: initialised");
}

void RewardedVideoLocal::SetDebugLog(bool on) {
  worker_->SetDebugLog(on);
}

void RewardedVideoLocal::SetListener(Listener listener) {
  worker_->SetListener(std::move(listener));
}

void RewardedVideoLocal::Load(const std::string& placementId, const std::map<std::string, std::string>&) {
  if (!initialised_) {
    worker_->Report(
        {{RewardedVideoEventType::LoadFailed, placementId, "not_initialised", "the SDK is not initialised"}});
    return;
  }
  worker_->Load(placementId, options_.fill);
}

bool RewardedVideoLocal::IsReady(const std::string& placementId) {
  return worker_->IsReady(placementId);
}

void RewardedVideoLocal::Show(const std::string& placementId) {
  if (overlay_ || !worker_->Take(placementId)) {
    worker_->Report(
        {{RewardedVideoEventType::PlayFailed, placementId, "not_ready", "no video is ready to play"}});
    return;
  }
  if (options_.overlay) {
    overlay_ = RewardedVideoOverlay::Create(worker_, placementId, options_.videoSeconds);
    return;
  }
  worker_->Report({{RewardedVideoEventType::VideoStarted, placementId, "", ""},
                   {RewardedVideoEventType::VideoEnded, placementId, "", ""},
                   {RewardedVideoEventType::Reward, placementId, "", ""},
                   {RewardedVideoEventType::Closed, placementId, "", ""}});
}

}  // namespace platform
