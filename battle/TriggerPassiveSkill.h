#pragma once

#include <cstdint>

// A skill the unit holds at a level: a passive or defence skill, or an armed one.
struct TriggerPassiveSkill {
  int32_t skillId = 0;
  int32_t skillLv = 0;
};
