#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/GameEnums.h"
#include "data/SkillDetail.h"
#include "data/SkillTrigger.h"

// One row of the Skill table.
struct SkillData {
  int32_t SkillId = 0;
  // As in the table; SkillManager::SkillName gives the display name.
  std::string SkillName;
  // Picture path "Textures/SkillIcon/..."; the picture may not exist.
  std::string SkillIcon;
  ::SkillAtkType SkillAtkType{};
  ::SkillGenderType SkillGenderType{};
  ::SkillTrigger SkillTrigger;
  ::SkillType SkillType{};
  // Level texts 1-4.
  std::string Desc;
  std::string Desc2;
  std::string Desc3;
  std::string Desc4;
  // Null for a kind outside 0-11.
  std::unique_ptr<const ::SkillDetail> SkillDetail;
};
