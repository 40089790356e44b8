#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// One reward of a redeemed gift code: 权益 grants the VIP right for the run, 金钱 GiftCount money,
// 物品 GiftCount of item GiftId, 部队 troop GiftId, 侠客 hero GiftId.
struct GiftData {
  ::GiftType GiftType{};
  int32_t GiftId = 0;
  int32_t GiftCount = 0;
};
