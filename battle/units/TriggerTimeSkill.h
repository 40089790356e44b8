#pragma once

#include "data/GameEnums.h"

// A skill that fires on a timer: an interval skill, or the cooldown of a grab, stealth or blink.
struct TriggerTimeSkill {
  // Seconds accumulated.
  float currentTime = 0;
  // Seconds per period.
  float targetTime = 0;
  int skillId = 0;
  int skillLv = 0;
  // The timer is held (stealth waits for the swing that ends it).
  bool stop = false;
  // The skill's kind, noted when it is filed so the timer never looks the skill up per frame.
  SkillType skillType = SkillType::Around;
};
