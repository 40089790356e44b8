#pragma once

// A skill with a percent chance to fire on every attack.
struct TriggerTouchSkill {
  int skillId = 0;
  int lv = 0;
  int rate = 0;
};
