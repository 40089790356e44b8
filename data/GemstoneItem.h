#pragma once

#include "data/Item.h"

// A stack of gems.
struct GemstoneItem : Item {
  bool operator==(const GemstoneItem&) const = default;
};
