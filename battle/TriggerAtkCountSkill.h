#pragma once

#include <cstdint>

// A skill that fires every atkCount attacks.
struct TriggerAtkCountSkill {
  int32_t atkCount = 0;
  int32_t skillId = 0;
  int32_t skillLv = 0;
};
