#include "platform/RewardedVideoLocal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/AwaitedWork.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"

namespace {

using platform::RewardedVideoEventType;

// Headless, the frame after a request to the SDK has every event of that request, as the
// listener hands them to the main thread.
TEST(RewardedVideoLocal, AHeadlessFrameAfterARequestHandlesAllItsEvents) {
  engine::Engine engine;
  engine.SetAwaitWork(true);
  platform::RewardedVideoLocal sdk;
  std::vector<RewardedVideoEventType> seen;
  sdk.SetListener([&seen](const platform::RewardedVideoEvent& event) {
    engine::PostToMainThread([&seen, type = event.type] { seen.push_back(type); });
  });
  sdk.Init("a0000000000001", "a00000000000000000000000000000001");
  sdk.Load("b0000000000001", {});
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(seen, (std::vector<RewardedVideoEventType>{RewardedVideoEventType::Loaded}));
  ASSERT_TRUE(sdk.IsReady("b0000000000001"));

  sdk.Show("b0000000000001");
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(seen, (std::vector<RewardedVideoEventType>{
                      RewardedVideoEventType::Loaded, RewardedVideoEventType::VideoStarted,
                      RewardedVideoEventType::VideoEnded, RewardedVideoEventType::Reward,
                      RewardedVideoEventType::Closed}));
  EXPECT_EQ(engine::AwaitedWork::Pending(), 0);
}

}  // namespace
