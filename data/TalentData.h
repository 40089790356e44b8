#pragma once

#include <cstdint>
#include <string>

// One row of the Talent table.
struct TalentData {
  int32_t TalentId = 0;
  std::string TalentName;
  std::string TalentDesc;
  // Offered by the random talent roll.
  bool AbleChoose = false;
  // The skill the talent grants.
  int32_t SkillId = 0;
  // The description leaves out the skill's text.
  bool HideAttrDesc = false;
};
