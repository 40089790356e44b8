#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// A timed buff or debuff on a battle unit. BuffValue is a percent for the stat kinds 1-13, damage per
// second for 中毒, and any positive value for the other states.
struct Buff {
  BuffType Bufftype{};
  int32_t BuffValue = 0;
  // Seconds left.
  float RemainingTime = 0;
  // The skill that applied it; 0 for the take-over buff.
  int32_t SkillId = 0;

  friend bool operator==(const Buff&, const Buff&) = default;
};
