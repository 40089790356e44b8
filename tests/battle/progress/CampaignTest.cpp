/*
 * Plays thirty main-line levels from a fixed seed and compares the records of whole runs. One test
 * repeats the same run to show that it is deterministic; the other saves and reloads the game
 * after each battle and expects the same records.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "battle/support/Campaign.h"
#include "support/ScratchDir.h"

namespace {

using battle_harness::CampaignOptions;
using battle_harness::LevelRecord;
using battle_harness::Outcome;

// The seed is the same for both kinds of run, so a difference in their records comes from the
// reloading.
CampaignOptions MainLine(bool reload) {
  CampaignOptions options;
  options.seed = 11;
  options.reloadBetweenBattles = reload;
  options.dataFolder = test_support::ScratchDir("campaign");
  return options;
}

TEST(CampaignTest, MainLineLevelsOneToThirtyPlayToTheirResultsTheSameWayTwice) {
  const std::vector<LevelRecord> first = battle_harness::PlayCampaign(MainLine(false)).records;
  ASSERT_EQ(first.size(), 30u);
  int wins = 0;
  for (const LevelRecord& record : first) {
    std::cout << record << "\n";
    EXPECT_NE(record.outcome, Outcome::None) << record;
    if (record.outcome == Outcome::Win) ++wins;
  }
  std::cout << wins << " of 30 won\n";
  EXPECT_EQ(first.front().outcome, Outcome::Win) << "the first level is a new player's to win";
  EXPECT_EQ(battle_harness::PlayCampaign(MainLine(false)).records, first);
}

TEST(CampaignTest, WritingAndReadingTheGameBetweenBattlesChangesNothing) {
  const battle_harness::CampaignResult reloaded = battle_harness::PlayCampaign(MainLine(true));
  // Without this count the comparison would also pass if no reload had taken place.
  EXPECT_EQ(reloaded.reloads, 30) << "the game was read back after every battle";
  EXPECT_EQ(reloaded.records, battle_harness::PlayCampaign(MainLine(false)).records);
}

}  // namespace
