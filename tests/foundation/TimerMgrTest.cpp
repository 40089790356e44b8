#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "WorldFixture.h"
#include "engine/Time.h"
#include "foundation/TimerMgr.h"

namespace {

// Frames of a quarter second, so that game time adds up exactly.
constexpr float kStep = 0.25f;

class TimerMgrTest : public WorldTest {
 protected:
  TimerMgrTest() : timers_(TimerMgr::Instance()) { timers_.Init(); }

  TimerMgr::TimerHandler Recorder() {
    return [this](const std::any&) { fired_.push_back(engine::Time::time()); };
  }
  void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

  TimerMgr& timers_;
  std::vector<float> fired_;  // game time of each call
};

TEST_F(TimerMgrTest, ZeroDelayOnceFiresInTheNextTickOnly) {
  EXPECT_NE(timers_.ScheduleOnce(Recorder(), 0.0f), 0);
  EXPECT_TRUE(fired_.empty());
  Run(2);
  EXPECT_EQ(fired_, std::vector<float>{0.25f});
}

TEST_F(TimerMgrTest, RepeatCountFiresAtDelayThenEveryInterval) {
  const int id = timers_.Schedule(Recorder(), std::any(7), 3, 1.0f, 0.5f);
  Run(10);
  EXPECT_EQ(fired_, (std::vector<float>{0.5f, 1.5f, 2.5f}));
  timers_.UnShedule(id);  // already gone
  Run(1);
  EXPECT_EQ(fired_.size(), 3u);
}

TEST_F(TimerMgrTest, NonPositiveRepeatRunsUntilCancelled) {
  const int id = timers_.Schedule(Recorder(), 0, 2.0f, 2.0f);
  Run(7);
  EXPECT_EQ(fired_, (std::vector<float>{2.0f, 4.0f, 6.0f}));
  timers_.UnShedule(id);
  Run(4);
  EXPECT_EQ(fired_.size(), 3u);
}

TEST_F(TimerMgrTest, HandlerReceivesItsParam) {
  std::vector<int> received;
  timers_.ScheduleOnce([&](const std::any& param) { received.push_back(std::any_cast<int>(param)); },
                       std::any(42), 0.0f);
  timers_.ScheduleOnce([&](const std::any& param) { received.push_back(param.has_value() ? 1 : 0); }, 0.0f);
  Run(kStep);
  EXPECT_EQ(received, (std::vector<int>{42, 0}));
}

struct ScaleCase {
  float scale;
  float realSeconds;
  size_t calls;
};

TEST_F(TimerMgrTest, RunsOnScaledGameTime) {
  const ScaleCase cases[] = {{2.0f, 0.5f, 1}, {2.0f, 0.25f, 0}, {1.0f, 0.75f, 0}, {0.0f, 10.0f, 0}};
  for (const ScaleCase& c : cases) {
    timers_.Init();
    fired_.clear();
    engine::Time::SetTimeScale(c.scale);
    timers_.ScheduleOnce(Recorder(), 1.0f);
    Run(c.realSeconds);
    EXPECT_EQ(fired_.size(), c.calls) << "scale " << c.scale << " after " << c.realSeconds << " s";
  }
}

TEST_F(TimerMgrTest, ZeroDelayFiresEvenWhenTimeStands) {
  engine::Time::SetTimeScale(0.0f);
  timers_.ScheduleOnce(Recorder(), 0.0f);
  Run(1);
  EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(TimerMgrTest, InvalidArgumentsScheduleNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(timers_.Schedule(nullptr, 1, 0.0f, 0.0f), 0);
  EXPECT_EQ(timers_.Schedule(Recorder(), 1, -1.0f, 0.0f), 0);
  EXPECT_EQ(timers_.Schedule(Recorder(), 1, 0.0f, -0.1f), 0);
  EXPECT_EQ(timers_.Schedule(Recorder(), 1, nan, 0.0f), 0);
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), inf), 0);
  Run(1);
  EXPECT_TRUE(fired_.empty());
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 0.0f), 1) << "refused calls take no id";
}

TEST_F(TimerMgrTest, UnknownIdsAreIgnored) {
  timers_.ScheduleOnce(Recorder(), 0.0f);
  timers_.UnShedule(0);
  timers_.UnShedule(12345);
  Run(kStep);
  EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(TimerMgrTest, CancelledTimerIsNotCalledLaterInTheSameTick) {
  int later = 0;
  const int first = timers_.ScheduleOnce([&](const std::any&) { timers_.UnShedule(later); }, 0.0f);
  later = timers_.ScheduleOnce(Recorder(), 0.0f);
  EXPECT_LT(first, later);
  Run(1);
  EXPECT_TRUE(fired_.empty());
}

TEST_F(TimerMgrTest, TimerScheduledByAHandlerWaitsForTheNextTick) {
  int outerFrame = -1;
  int innerFrame = -1;
  timers_.ScheduleOnce(
      [&](const std::any&) {
        outerFrame = engine::Time::frameCount();
        timers_.ScheduleOnce([&](const std::any&) { innerFrame = engine::Time::frameCount(); }, 0.0f);
      },
      0.0f);
  Run(1);
  EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST_F(TimerMgrTest, OvershootIsNotCarriedOver) {
  timers_.Schedule(Recorder(), 0, 0.3f, 0.3f);
  Run(1.5f);
  // 0.3 is passed at 0.5; the next 0.3 counts from 0 there, not from the 0.2 beyond it.
  EXPECT_EQ(fired_, (std::vector<float>{0.5f, 1.0f, 1.5f}));
}

TEST_F(TimerMgrTest, IdsCountUpAndWrapWithoutZero) {
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 5.0f), 1);
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 5.0f), 2);
  timers_.autoTimerID = INT_MAX;
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 5.0f), INT_MAX);
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 5.0f), INT_MIN);
  timers_.autoTimerID = -1;
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 5.0f), -1);
  EXPECT_EQ(timers_.ScheduleOnce(Recorder(), 5.0f), 3) << "1 and 2 are still live";
  timers_.Init();
  EXPECT_EQ(timers_.autoTimerID, 1);
}

TEST_F(TimerMgrTest, HandlerMayScheduleManyTimersWhileRunning) {
  int inner = 0;
  timers_.ScheduleOnce(
      [&](const std::any&) {
        for (int i = 0; i < 100; ++i) timers_.ScheduleOnce([&](const std::any&) { ++inner; }, 0.0f);
      },
      0.0f);
  timers_.ScheduleOnce(Recorder(), 0.0f);
  Run(2 * kStep);
  EXPECT_EQ(inner, 100);
  EXPECT_EQ(fired_.size(), 1u);
}

}  // namespace
