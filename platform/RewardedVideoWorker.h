#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/RewardedVideo.h"

namespace platform {

// The thread on which the local rewarded-video SDK loads videos and reports its events, one job
// at a time in the order they were queued. Each job is awaited work (engine/AwaitedWork.h) until
// its events have been reported.
class RewardedVideoWorker {
 public:
  RewardedVideoWorker();
  // Finishes the job under way and drops the rest.
  ~RewardedVideoWorker();
  RewardedVideoWorker(const RewardedVideoWorker&) = delete;
  RewardedVideoWorker& operator=(const RewardedVideoWorker&) = delete;

  void SetListener(RewardedVideo::Listener listener);
  void SetDebugLog(bool on);

  // A video becomes ready for the placement and Loaded is reported, or LoadFailed when there is none.
  void Load(const std::string& placementId, bool fill);
  bool IsReady(const std::string& placementId);
  // Uses up the ready video of the placement; false when there was none.
  bool Take(const std::string& placementId);
  // Reports the events in order.
  void Report(std::vector<RewardedVideoEvent> events);

 private:
  void Queue(std::function<void()> job);
  void Run();
  void Emit(const RewardedVideoEvent& event);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::set<std::string> ready_;
  RewardedVideo::Listener listener_;
  bool debugLog_ = false;
  std::thread thread_;
};

}  // namespace platform
