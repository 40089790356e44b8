#pragma once

#include <cstdint>

#include "data/PassiveType.h"

// One passive effect: a kind and its value. Part of the saved game.
struct Passive {
  ::PassiveType PassiveType{};
  int32_t Value = 0;

  friend bool operator==(const Passive&, const Passive&) = default;
};
