#pragma once

#include <cstdint>

// The skill set of one role as the battle and the screens see it. An id of 0 or less means no skill.
struct RoleSkillIds {
  int32_t talentSkillId = 0;
  int32_t skillId1 = 0;
  int32_t skillId2 = 0;
  int32_t skillId3 = 0;
  int32_t skillId4 = 0;
  // The manual in the extra slot.
  int32_t skillId5 = 0;

  friend bool operator==(const RoleSkillIds&, const RoleSkillIds&) = default;
};
