#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

using engine::Time;

namespace {

using TimeTest = EngineTest;

TEST_F(TimeTest, DeltaTimeIsTheStepTimesTheScale) {
  Frame(0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  Time::SetTimeScale(2);
  Frame(0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(Time::time(), 0.06f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.04f);
  EXPECT_EQ(Time::frameCount(), 2);
  Time::SetTimeScale(0);
  Frame(0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
}

TEST_F(TimeTest, InvalidScalesAreRefused) {
  Time::SetTimeScale(4);
  Time::SetTimeScale(-1);
  Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Time::timeScale(), 4);
  EXPECT_TRUE(LoggedContaining("SetTimeScale"));
}

TEST_F(TimeTest, ANewEngineStartsAtZeroWithScaleOne) {
  Time::SetTimeScale(3);
  Frame();
  engine::Engine fresh;
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeTest, WorkPostedFromOtherThreadsRunsAtTheStartOfTheNextFrameInOrder) {
  class Observer : public engine::Component {
   public:
    void Update() override { seenAtUpdate = static_cast<int>(values->size()); }
    std::vector<int>* values = nullptr;
    int seenAtUpdate = -1;
  };
  std::vector<int> values;
  auto observer = engine::GameObject::Create("Observer")->AddComponent<Observer>();
  observer->values = &values;

  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([t, &values] {
      for (int i = 0; i < 100; ++i) {
        engine::PostToMainThread([t, i, &values] { values.push_back(t * 1000 + i); });
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_TRUE(values.empty()) << "nothing runs off the frame loop";
  Frame();
  ASSERT_EQ(values.size(), 400u);
  EXPECT_EQ(observer->seenAtUpdate, 400) << "drained before the ticks";
  // Each thread's posts keep their order.
  std::vector<int> last(4, -1);
  for (int v : values) {
    EXPECT_GT(v % 1000, last[static_cast<size_t>(v / 1000)]);
    last[static_cast<size_t>(v / 1000)] = v % 1000;
  }
}

TEST_F(TimeTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  int runs = 0;
  engine::PostToMainThread([&] {
    ++runs;
    engine::PostToMainThread([&] { ++runs; });
  });
  Frame();
  EXPECT_EQ(runs, 1);
  Frame();
  EXPECT_EQ(runs, 2);
}

TEST_F(TimeTest, QuitIsReported) {
  EXPECT_FALSE(engine_.IsQuitting());
  engine_.Quit();
  EXPECT_TRUE(engine_.IsQuitting());
}

}  // namespace
