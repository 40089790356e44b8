#include "platform/sdl/FramePacer.h"

namespace platform::sdl {
namespace {

constexpr int kUncappedFirstStepRate = 60;

FramePacer::Clock::duration PeriodOf(int framesPerSecond) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / framesPerSecond;
}

}  // namespace

FramePacer::Clock::duration FramePacer::WaitBefore(Clock::time_point now, int framesPerSecond) const {
  if (!started_ || framesPerSecond <= 0 || now >= due_) return Clock::duration::zero();
  return due_ - now;
}

float FramePacer::Start(Clock::time_point now, int framesPerSecond) {
  float step;
  if (started_) {
    step = std::chrono::duration<float>(now - previousStart_).count();
  } else {
    step = 1.0f / static_cast<float>(framesPerSecond > 0 ? framesPerSecond : kUncappedFirstStepRate);
  }
  if (framesPerSecond <= 0) {
    due_ = now;
  } else {
    const Clock::duration period = PeriodOf(framesPerSecond);
    const bool onSchedule = started_ && now - due_ < period;
    due_ = (onSchedule ? due_ : now) + period;
  }
  started_ = true;
  previousStart_ = now;
  return step;
}

}  // namespace platform::sdl
