#include "platform/RewardedVideoWorker.h"

#include <memory>
#include <utility>

#include "engine/AwaitedWork.h"
#include "engine/Log.h"

namespace platform {
namespace {

// A load or a burst of events that takes longer is not waited for.
constexpr std::chrono::milliseconds kJobTimeout{30000};

}  // namespace

RewardedVideoWorker::RewardedVideoWorker() : thread_([this] { Run(); }) {}

RewardedVideoWorker::~RewardedVideoWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void RewardedVideoWorker::SetListener(RewardedVideo::Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void RewardedVideoWorker::SetDebugLog(bool on) {
  std::lock_guard lock(mutex_);
  debugLog_ = on;
}

void RewardedVideoWorker::Load(const std::string& placementId, bool fill) {
  Queue([this, placementId, fill] {
    if (!fill) {
      Emit({RewardedVideoEventType::LoadFailed, placementId, "no_fill", "no video is available"});
      return;
    }
    {
      std::lock_guard lock(mutex_);
      ready_.insert(placementId);
    }
    Emit({RewardedVideoEventType::Loaded, placementId, "", ""});
  });
}

bool RewardedVideoWorker::IsReady(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  return ready_.contains(placementId);
}

bool RewardedVideoWorker::Take(const std::string& placementId) {
  std::lock_guard lock(mutex_);
  return ready_.erase(placementId) > 0;
}

void RewardedVideoWorker::Report(std::vector<RewardedVideoEvent> events) {
  Queue([this, events = std::move(events)] {
    for (const RewardedVideoEvent& event : events) Emit(event);
  });
}

void RewardedVideoWorker::Queue(std::function<void()> job) {
  // Awaited until the job's events have gone to the listener (a dropped job ends it too).
  auto work = std::make_shared<engine::AwaitedWork>("a rewarded-video job", kJobTimeout);
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back([job = std::move(job), work] {
      job();
      work->End();
    });
  }
  wake_.notify_one();
}

void RewardedVideoWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

void RewardedVideoWorker::Emit(const RewardedVideoEvent& event) {
  RewardedVideo::Listener listener;
  bool debugLog = false;
  {
    std::lock_guard lock(mutex_);
    listener = listener_;
    debugLog = debugLog_;
  }
  if (debugLog) {
    std::string line = std::string("rewarded video: ") + EventName(event.type) + " " + event.placementId;
    if (!event.errorCode.empty()) line += " " + event.errorCode + " " + event.message;
    engine::Log(line);
  }
  if (listener) listener(event);
}

}  // namespace platform
