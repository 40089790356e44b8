#pragma once

#include <cstdint>

// A troop type the player owns.
struct Budui {
  int32_t roleId = 0;
  // Training level, from 1.
  int32_t lv = 0;
  // Recruited automatically in battle when automatic recruiting is on.
  bool autoZhaomu = false;

  bool operator==(const Budui&) const = default;
};
