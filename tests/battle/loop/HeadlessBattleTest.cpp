/*
 * Plays whole battles without a player and compares their results. A run is described by its
 * options, above all the seed, and returns digests taken along the way, so two runs can be
 * compared throughout and not just at the end. Two further tests use waves that are clearly too
 * weak or too strong, so that the outcome does not hang on fine balance.
 */
#include <gtest/gtest.h>

#include "battle/loop/Battle.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "player/Save.h"

namespace {

using battle_harness::BackendKind;
using battle_harness::Options;
using battle_harness::Outcome;
using battle_harness::Result;

// The first level as shipped, with the new player's hero, to a result or 90 s of battle.
Options FirstLevel(uint64_t seed) {
  Options options;
  options.seed = seed;
  // The cap is 5400 frames; a digest every 30 gives at most about 180.
  options.maxFrames = 60 * 90;
  options.digestEvery = 30;
  return options;
}

TEST(HeadlessBattleTest, TheSameSeedPlaysTheSameBattle) {
  const Result first = battle_harness::Run(FirstLevel(11));
  const Result second = battle_harness::Run(FirstLevel(11));
  // Two empty lists would be equal too, so a run without digests has to fail first.
  ASSERT_FALSE(first.digests.empty());
  EXPECT_EQ(first.digests, second.digests);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.outcome, second.outcome);
  EXPECT_EQ(first.kills, second.kills);
}

TEST(HeadlessBattleTest, AnotherSeedPlaysAnotherBattle) {
  EXPECT_NE(battle_harness::Run(FirstLevel(11)).digests, battle_harness::Run(FirstLevel(12)).digests);
}

// Drawing must not draw on the battle's random numbers or change its state, or the digests part.
TEST(HeadlessBattleTest, TheNullAndSurfaceBackEndsPlayTheSameBattle) {
  Options surface = FirstLevel(5);
  surface.backend = BackendKind::Surface;
  const Result drawn = battle_harness::Run(surface);
  const Result headless = battle_harness::Run(FirstLevel(5));
  ASSERT_FALSE(headless.digests.empty());
  EXPECT_EQ(drawn.digests, headless.digests);
}

TEST(HeadlessBattleTest, ABattleAgainstWeakWavesIsWon) {
  Options options;
  options.seed = 3;
  options.maxFrames = 60 * 120;
  options.levels = battle_test::LevelTable(
      1, {{.second = 1, .intervalHundredths = 100, .hp = 10, .atk = 1, .speed = 60, .count = 4}});
  options.editSave = [](Save& save) { save.setting.autoZhaomu = false; };
  const Result result = battle_harness::Run(options);
  EXPECT_EQ(result.outcome, Outcome::Win);
  EXPECT_EQ(result.kills, 4);
  // Four enemies come one second apart from 1 s on, at 1, 2, 3 and 4 s, so a win cannot come
  // sooner.
  EXPECT_GT(result.battleTime, 4.0f) << "the last of them came after four seconds";
}

TEST(HeadlessBattleTest, ABattleAgainstOverwhelmingWavesIsLost) {
  Options options;
  options.seed = 3;
  options.maxFrames = 60 * 300;
  options.levels = battle_test::LevelTable(
      1, {{.second = 1, .intervalHundredths = 50, .hp = 100000, .atk = 500, .speed = 80, .count = 12}});
  const Result result = battle_harness::Run(options);
  EXPECT_EQ(result.outcome, Outcome::Loss);
  EXPECT_EQ(result.kills, 0);
}

}  // namespace
