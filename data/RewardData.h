#pragma once

#include <cstdint>
#include <vector>

#include "data/RewardItemData.h"

// A reward group: with a percent chance of rate, one of its entries pays out.
struct RewardData {
  int32_t rate = 0;
  std::vector<RewardItemData> RewardItemDatas;

  friend bool operator==(const RewardData&, const RewardData&) = default;
};
