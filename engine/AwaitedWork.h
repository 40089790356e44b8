#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

// Work on another thread whose outcome the game waits for: a request to the server, a job of an
// SDK. It is in flight from construction until End() (or destruction), which its owner calls once
// the outcome has been posted to the main thread. An engine that awaits work (the headless back
// ends) begins no frame while any is in flight, so the outcome is handled in the frame after the
// one that asked for it, however slow the other side. `timeout` is the work's own time-out: work
// still in flight after it is given up (logged) and no longer waited for.
//
//   auto work = std::make_shared<engine::AwaitedWork>("POST /Tavrin/Login", 60s);
//   ... on the worker: engine::PostToMainThread(handleReply); work->End();
class AwaitedWork {
 public:
  AwaitedWork(std::string what, std::chrono::milliseconds timeout);
  ~AwaitedWork();
  AwaitedWork(const AwaitedWork&) = delete;
  AwaitedWork& operator=(const AwaitedWork&) = delete;

  // Any thread; later calls do nothing.
  void End();

  // Blocks until no work is in flight other than work past its time-out. Main thread.
  static void WaitForAll();
  // Work in flight and not given up.
  static int Pending();
  // Forgets every work in flight (a new engine waits for nothing of the previous one).
  static void ForgetAll();

 private:
  std::uint64_t id_;
};

}  // namespace engine
