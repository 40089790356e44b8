#pragma once

#include <cstdint>
#include <string>

#include "data/GameEnums.h"

// A row of the Item table; the base of the four kinds, which ItemType names.
struct ItemData {
  ItemData() = default;
  ItemData(const ItemData&) = default;
  ItemData(ItemData&&) = default;
  ItemData& operator=(const ItemData&) = default;
  ItemData& operator=(ItemData&&) = default;
  virtual ~ItemData() = default;

  int32_t ItemId = 0;
  std::string ItemName;
  std::string ItemDesc;
  ::ItemType ItemType{};
  ::ItemLevel ItemLevel{};
};
