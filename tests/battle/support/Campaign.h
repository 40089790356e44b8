#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "battle/support/BattleHarness.h"

namespace battle_harness {

// One battle of a campaign, as the player's game saw it.
struct LevelRecord {
  int levelId = 0;
  Outcome outcome = Outcome::None;
  int frames = 0;
  int kills = 0;
  // Skills picked at level-ups.
  int picks = 0;
  int experience = 0;
  int jinqian = 0;
  // The player's state after the battle was paid and saved.
  int jinqianAfter = 0;
  int itemsAfter = 0;
  int playerLevelAfter = 0;
  int currentLevelAfter = 0;
  uint64_t digest = 0;

  friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

std::ostream& operator<<(std::ostream& out, const LevelRecord& record);

struct CampaignOptions {
  int firstLevel = 1;
  int lastLevel = 30;
  uint64_t seed = 1;
  // Each battle's random stream starts from seed + level id.
  int maxFramesPerBattle = 60 * 60 * 15;
  // Writes the game after each battle (as leaving the result window does) and plays on from what
  // reading it back gives.
  bool reloadBetweenBattles = false;
  // Where the saved game goes; it must be a folder of the caller's own.
  std::filesystem::path dataFolder;
  // Called after every frame; for measurements.
  std::function<void(Battle&)> afterFrame;
};

struct CampaignResult {
  std::vector<LevelRecord> records;
  // Saved games read back between battles.
  int reloads = 0;
};

// Main-line levels in order with one new player's game carried from battle to battle: automatic
// level-up and automatic recruiting on, each battle ended as leaving the result window ends it.
CampaignResult PlayCampaign(const CampaignOptions& options);

}  // namespace battle_harness
