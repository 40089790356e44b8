#pragma once

#include <cstdint>

#include "data/PassiveType.h"

// A passive that an equipment row always carries, rolled between minValue and maxValue.
struct EquipFixPassive {
  ::PassiveType passiveType{};
  int32_t minValue = 0;
  int32_t maxValue = 0;

  friend bool operator==(const EquipFixPassive&, const EquipFixPassive&) = default;
};
