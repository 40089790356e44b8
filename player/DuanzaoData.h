#pragma once

#include <cstdint>

// One forging cost: a material item and a price (paid in money).
struct DuanzaoData {
  int32_t ItemId = 0;
  int32_t Yuanbao = 0;
};
