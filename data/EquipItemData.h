#pragma once

#include <cstdint>
#include <vector>

#include "data/EquipFixPassive.h"
#include "data/GameEnums.h"
#include "data/ItemData.h"

// A piece of equipment. FixValue and FixValueMax bound the main value; both 0 take the slot's
// level-dependent range.
struct EquipItemData : ItemData {
  ::EquipType EquipType{};
  ::AtkType AtkType{};
  int32_t FixValue = 0;
  int32_t FixValueMax = 0;
  std::vector<EquipFixPassive> RandomPassives;
};
