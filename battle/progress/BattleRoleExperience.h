#pragma once

#include <cstdint>

// One hero's line of a battle result.
struct BattleRoleExperience {
  int32_t roleId = 0;
  // Needed to leave the hero's level.
  int32_t maxExperience = 0;
  // Progress inside the level before the battle.
  int32_t experience = 0;
  // experience plus this battle's share.
  int32_t newExperience = 0;
  bool isLevelUp = false;

  friend bool operator==(const BattleRoleExperience&, const BattleRoleExperience&) = default;
};
