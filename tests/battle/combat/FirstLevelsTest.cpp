#include <gtest/gtest.h>

#include "battle/support/BattleHarness.h"

namespace {

// The first main-line levels of the shipped content, played headless with normal attacks only,
// each reach a result well within its frame cap; the first is won with a new player's single hero.
TEST(FirstLevelsTest, TheFirstMainLineLevelsEachReachAResult) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    battle_harness::Options options;
    options.levelId = level;
    options.seed = 7;
    options.maxFrames = 60 * 60 * 20;
    const battle_harness::Result result = battle_harness::Run(options);
    EXPECT_NE(result.outcome, battle_harness::Outcome::None);
    EXPECT_GT(result.kills, 0);
    if (level == 1) {
      EXPECT_EQ(result.outcome, battle_harness::Outcome::Win);
    }
  }
}

}  // namespace
