#pragma once

#include <cstdint>
#include <optional>

#include "data/Passive.h"

// One gem socket of a piece of equipment. Part of the saved game.
struct SlotData {
  // The socketed gem's item id; 0 for an empty socket.
  int32_t itemId = 0;
  std::optional<Passive> passive;

  friend bool operator==(const SlotData&, const SlotData&) = default;
};
