#include "engine/Time.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    LogError("Time::SetTimeScale: refused " + std::to_string(scale));
    return;
  }
  timeScale_ = scale;
}

void Time::Reset() {
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  time_ = 0;
  unscaledTime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
}

void Time::Advance(float unscaledStep) {
  unscaledDeltaTime_ = unscaledStep;
  deltaTime_ = unscaledStep * timeScale_;
  unscaledTime_ += unscaledStep;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
