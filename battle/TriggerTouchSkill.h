#pragma once

#include <cstdint>

// A skill with a chance per attack, in percent.
struct TriggerTouchSkill {
  int32_t skillId = 0;
  int32_t lv = 0;
  int32_t rate = 0;
};
