#pragma once

#include <cstdint>

// A skill that fires every atkCount attacks on one target.
struct TriggerSameAtkCountSkill {
  int32_t atkCount = 0;
  int32_t skillId = 0;
  int32_t skillLv = 0;
};
