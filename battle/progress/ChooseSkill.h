#pragma once

#include <cstdint>

// A level-up offer, and the payload of the event "ChooseSkillItem" when the player picks it.
struct ChooseSkill {
  int32_t skillId = 0;
  // The chosen level the pick sets: 1 for a skill not picked yet, else its chosen level + 1.
  int32_t lv = 0;

  friend bool operator==(const ChooseSkill&, const ChooseSkill&) = default;
};
