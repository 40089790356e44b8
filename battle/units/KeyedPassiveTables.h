#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/units/PassiveTable.h"

// Passive tables by an integer key (a sect id, role id or gender). Small keys find their table
// through a dense slot array, larger ones through a sorted list; both are filled only when halos
// are rebuilt, so a read never allocates.
class KeyedPassiveTables {
 public:
  // Null when nothing was added for the key.
  const PassiveTable* Find(int32_t key) const;
  int32_t Value(int32_t key, PassiveType type) const {
    const PassiveTable* table = Find(key);
    return table ? table->Value(type) : 0;
  }
  void Add(int32_t key, PassiveType type, int32_t value);
  // Keeps the storage for the next rebuild.
  void Clear();
  // Keys in the order they were first added.
  const std::vector<int32_t>& Keys() const { return _keys; }

 private:
  static constexpr int32_t kDenseKeys = 4096;

  PassiveTable& Table(int32_t key);

  std::vector<int32_t> _denseSlots;
  std::vector<std::pair<int32_t, int32_t>> _sparseSlots;
  std::vector<PassiveTable> _tables;
  std::vector<int32_t> _keys;
};
