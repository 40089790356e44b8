#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// One level of a base-upgrade track: bought once main-line level UnlockLevel is cleared, it adds
// ImportantValue.
struct ImportantData {
  int32_t ImportantId = 0;
  ::ImportantLevelType ImportantLevelType{};
  int32_t UnlockLevel = 0;
  float ImportantValue = 0;
  int32_t Jinqian = 0;
  // Loaded, never charged.
  int32_t Yuanbao = 0;
  int32_t ItemId1 = 0;
  int32_t ItemId2 = 0;
  int32_t ItemId3 = 0;
  int32_t ItemCount1 = 0;
  int32_t ItemCount2 = 0;
  int32_t ItemCount3 = 0;
};
