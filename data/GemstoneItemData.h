#pragma once

#include <cstdint>

#include "data/ItemData.h"
#include "data/PassiveType.h"

// A gem: socketed, it gives one passive of its kind.
struct GemstoneItemData : ItemData {
  ::PassiveType PassiveType{};
  int32_t GemstoneLevel = 0;
  // The gem that merging produces.
  int32_t UpgradeItemId = 0;
};
