#pragma once

#include <cstdint>

// A halo that a level's boss brings to the enemy side.
struct EnemyHaloData {
  int32_t RoleId = 0;
  int32_t SkillId = 0;
  int32_t SkillLv = 0;
};
