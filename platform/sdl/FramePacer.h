#pragma once

#include <chrono>

namespace platform::sdl {

// The window's frame clock. Frames start on a steady schedule of 1 / framesPerSecond seconds and
// the wait for the next one is a sleep, so a still screen leaves the core idle. A frame that starts
// a little late keeps the schedule (the rate holds on average); one late by a whole period or more
// (a stall, a dragged window) restarts it rather than rushing frames to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // How long to sleep before the frame asked for at `now` may start; zero when it is due (always
  // for the first frame, and when framesPerSecond is 0 or less: uncapped).
  Clock::duration WaitBefore(Clock::time_point now, int framesPerSecond) const;
  // A frame starts at `now`: its step in seconds (the time since the previous frame started; one
  // period for the first frame) and the next frame's place on the schedule.
  float Start(Clock::time_point now, int framesPerSecond);

 private:
  bool started_ = false;
  Clock::time_point previousStart_;
  Clock::time_point due_;
};

}  // namespace platform::sdl
