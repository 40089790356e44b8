#include "engine/AwaitedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "EngineFixture.h"
#include "engine/Backend.h"
#include "engine/MainThread.h"

namespace {

using namespace std::chrono_literals;

using AwaitedWorkTest = EngineTest;

// A worker that takes a while, posts its outcome to the main thread, then ends its work.
std::thread SlowWorker(std::shared_ptr<engine::AwaitedWork> work, int& outcome) {
  return std::thread([work, &outcome] {
    std::this_thread::sleep_for(50ms);
    engine::PostToMainThread([&outcome] { outcome = 7; });
    work->End();
  });
}

TEST_F(AwaitedWorkTest, AHeadlessFrameBeginsOnlyOnceTheWorkHasEndedAndHandlesItsOutcome) {
  engine_.SetAwaitWork(true);
  int outcome = 0;
  std::thread worker = SlowWorker(std::make_shared<engine::AwaitedWork>("a slow job", 60s), outcome);
  Frame();
  EXPECT_EQ(outcome, 7) << "the outcome is handled in the first frame after it was asked for";
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
  worker.join();
}

TEST_F(AwaitedWorkTest, ARealTimeFrameDoesNotWait) {
  auto work = std::make_shared<engine::AwaitedWork>("a job that never ends", 600s);
  Frames(3);
  EXPECT_EQ(engine::AwaitedWork::Pending(), 1) << "the frames ran while the work was in flight";
  work->End();
  work->End();
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
}

TEST_F(AwaitedWorkTest, WorkPastItsTimeOutIsGivenUpOnceAndNotWaitedForAgain) {
  engine_.SetAwaitWork(true);
  engine::AwaitedWork stuck("a stuck job", 20ms);
  Frame();
  EXPECT_TRUE(LoggedContaining("awaited work: gave up waiting for a stuck job after 20 ms"));
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
  logged_.clear();
  Frames(2);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AwaitedWorkTest, DestroyedWorkHasEnded) {
  { engine::AwaitedWork dropped("a dropped job", 600s); }
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
}

TEST_F(AwaitedWorkTest, TheNullBackEndAwaitsWorkAndANewEngineForgetsThePreviousOnes) {
  engine::NullBackend().Start(engine_);
  EXPECT_TRUE(engine_.awaitsWork());
  engine::AwaitedWork leftOver("work of an earlier world", 600s);
  {
    engine::Engine fresh;
    EXPECT_FALSE(fresh.awaitsWork());
    EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
  }
}

}  // namespace
