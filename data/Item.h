#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// A bag entry; the base of the four kinds. Part of the saved game.
struct Item {
  Item() = default;
  Item(const Item&) = default;
  Item(Item&&) = default;
  Item& operator=(const Item&) = default;
  Item& operator=(Item&&) = default;
  virtual ~Item() = default;

  int32_t itemId = 0;
  ItemLevel itemLevel{};
  ItemType itemType{};
  // Stack count; 1 for equipment.
  int32_t itemCount = 0;
  // Protected from selling.
  bool isLocked = false;

  bool operator==(const Item&) const = default;
};
