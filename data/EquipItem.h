#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/GameEnums.h"
#include "data/Item.h"
#include "data/Passive.h"
#include "data/SlotData.h"

// One piece of equipment in the bag or worn by a hero. Part of the saved game.
struct EquipItem : Item {
  ::EquipType equipType{};
  ::AtkType atkType{};
  int32_t level = 0;
  // Main value: attack for weapons, the slot's own stat otherwise.
  int32_t fixValue = 0;
  ::IdentifyType identifyType{};
  std::vector<SlotData> slotDatas;
  std::vector<Passive> randomPassives;
  // The hero an inscription binds the piece to; 0 for none.
  int32_t identifyRoleId = 0;
  std::optional<Passive> identifyPassive;
  int32_t qianghuaLevel = 0;

  bool operator==(const EquipItem&) const = default;
};
