#pragma once

// A skill that fires every atkCount attacks.
struct TriggerAtkCountSkill {
  int atkCount = 0;
  int skillId = 0;
  int skillLv = 0;
};
