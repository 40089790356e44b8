#pragma once

// A skill filed by id and level: passive, defence and death skills, and the armed lists (empowered
// attacks, stealth, blinks, grabs).
struct TriggerPassiveSkill {
  int skillId = 0;
  int skillLv = 0;
};
