#pragma once

#include "data/Item.h"

// A stack of consumable or material items.
struct PropItem : Item {
  bool operator==(const PropItem&) const = default;
};
