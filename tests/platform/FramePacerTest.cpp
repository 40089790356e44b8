#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using platform::sdl::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kRate = 50;  // a 20 ms period keeps the arithmetic exact

// A clock that only moves when the test says so.
class FakeClock {
 public:
  FramePacer::Clock::time_point now() const { return now_; }
  void Advance(FramePacer::Clock::duration by) { now_ += by; }

 private:
  FramePacer::Clock::time_point now_{std::chrono::seconds(1000)};
};

class FramePacerTest : public ::testing::Test {
 protected:
  // Asks for a frame after `work` of drawing, sleeps as told and starts it; returns the sleep.
  FramePacer::Clock::duration FrameAfter(FramePacer::Clock::duration work, int rate = kRate) {
    clock_.Advance(work);
    FramePacer::Clock::duration wait = pacer_.WaitBefore(clock_.now(), rate);
    clock_.Advance(wait);
    step_ = pacer_.Start(clock_.now(), rate);
    return wait;
  }

  FakeClock clock_;
  FramePacer pacer_;
  float step_ = 0;
};

TEST_F(FramePacerTest, TheFirstFrameStartsAtOnceWithOnePeriodAsItsStep) {
  EXPECT_EQ(FrameAfter(milliseconds(0)), FramePacer::Clock::duration::zero());
  EXPECT_FLOAT_EQ(step_, 0.02f);
}

TEST_F(FramePacerTest, AFrameDrawnEarlySleepsTheRestOfThePeriod) {
  FrameAfter(milliseconds(0));
  EXPECT_EQ(FrameAfter(milliseconds(3)), milliseconds(17));
  EXPECT_FLOAT_EQ(step_, 0.02f);
  EXPECT_EQ(FrameAfter(microseconds(19500)), microseconds(500)) << "the sleep is not rounded to milliseconds";
}

TEST_F(FramePacerTest, ALateFrameKeepsTheScheduleSoTheRateHoldsOnAverage) {
  FrameAfter(milliseconds(0));
  EXPECT_EQ(FrameAfter(milliseconds(25)), FramePacer::Clock::duration::zero());
  EXPECT_FLOAT_EQ(step_, 0.025f);
  // The next frame is due 40 ms after the first, not 20 ms after the late one.
  EXPECT_EQ(FrameAfter(milliseconds(5)), milliseconds(10));
  EXPECT_FLOAT_EQ(step_, 0.015f);
}

TEST_F(FramePacerTest, AStallRestartsTheScheduleInsteadOfRushingToCatchUp) {
  FrameAfter(milliseconds(0));
  EXPECT_EQ(FrameAfter(milliseconds(300)), FramePacer::Clock::duration::zero());
  EXPECT_EQ(FrameAfter(milliseconds(1)), milliseconds(19)) << "one period after the stalled frame";
}

TEST_F(FramePacerTest, UncappedFramesNeverSleep) {
  FrameAfter(milliseconds(0), 0);
  EXPECT_FLOAT_EQ(step_, 1.0f / 60.0f) << "the first step of an uncapped run";
  EXPECT_EQ(FrameAfter(milliseconds(1), 0), FramePacer::Clock::duration::zero());
  EXPECT_FLOAT_EQ(step_, 0.001f);
  EXPECT_EQ(FrameAfter(microseconds(10), -1), FramePacer::Clock::duration::zero());
}

TEST_F(FramePacerTest, ANewRateTakesEffectFromTheNextFrame) {
  FrameAfter(milliseconds(0));
  EXPECT_EQ(FrameAfter(milliseconds(2)), milliseconds(18));
  EXPECT_EQ(FrameAfter(milliseconds(2), 25), milliseconds(18)) << "this frame was due at 20 ms";
  EXPECT_EQ(FrameAfter(milliseconds(2), 25), milliseconds(38)) << "then 40 ms apart";
}

}  // namespace
