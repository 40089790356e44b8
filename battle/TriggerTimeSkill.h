#pragma once

#include <cstdint>

// A skill that fires on a timer, or the cooldown of a grab, stealth or blink skill.
struct TriggerTimeSkill {
  // Seconds accumulated.
  float currentTime = 0;
  // Seconds per period.
  float targetTime = 0;
  int32_t skillId = 0;
  int32_t skillLv = 0;
  // The timer is held.
  bool stop = false;
};
