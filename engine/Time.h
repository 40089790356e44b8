#pragma once

namespace engine {

// Frame timing. Game time (deltaTime, time) is the frame step times timeScale; the unscaled values
// follow the frame step alone. The back end supplies the step: a fixed one headless, the measured
// one in a window; nothing here reads a clock.
class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return time_; }
  static float unscaledTime() { return unscaledTime_; }
  static int frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  // Takes effect from the next frame. Negative or non-finite values are refused (logged) and
  // leave the scale as it was.
  static void SetTimeScale(float scale);
  // Frames per second the game asks a real-time back end for (60 unless set; 0 or less: uncapped,
  // not even held to the display's refresh). Headless back ends ignore it.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

 private:
  friend class Engine;
  static void Reset();
  static void Advance(float unscaledStep);

  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float time_ = 0;
  static inline float unscaledTime_ = 0;
  static inline int frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline int targetFrameRate_ = 60;
};

}  // namespace engine
