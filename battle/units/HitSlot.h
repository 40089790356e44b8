#pragma once

#include <cstdint>

// Names a unit in the skill-hit bookkeeping: a small recycled index plus a serial that is never
// reused in one battle, so a recycled slot never inherits the hits of the unit that held it.
struct HitSlot {
  int slot = -1;
  uint32_t serial = 0;
};
