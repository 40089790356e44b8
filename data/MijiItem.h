#pragma once

#include <cstdint>

#include "data/Item.h"

// A stack of martial-arts manuals.
struct MijiItem : Item {
  // The skill the manual teaches.
  int32_t skillId = 0;

  bool operator==(const MijiItem&) const = default;
};
