#pragma once

// A skill that fires every atkCount attacks on the same target.
struct TriggerSameAtkCountSkill {
  int atkCount = 0;
  int skillId = 0;
  int skillLv = 0;
};
