#pragma once

#include <cstdint>

#include "data/PassiveType.h"

// The magnitudes between which a passive kind is rolled.
struct PassiveRangeData {
  ::PassiveType PassiveType{};
  int32_t MinValue = 0;
  int32_t MaxValue = 0;

  friend bool operator==(const PassiveRangeData&, const PassiveRangeData&) = default;
};
