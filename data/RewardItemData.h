#pragma once

#include <cstdint>

// One entry of a reward group: Rate is its weight within the group, Count the stack count.
struct RewardItemData {
  int32_t ItemId = 0;
  int32_t Count = 0;
  int32_t Rate = 0;

  friend bool operator==(const RewardItemData&, const RewardItemData&) = default;
};
