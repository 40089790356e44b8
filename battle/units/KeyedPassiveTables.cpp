/*
 * Maps each key to a slot, its position in _keys, and the slot to a table. Find resolves the slot,
 * and Table hands out the next one for a new key. Clear forgets the keys but keeps the tables, so
 * slots start again from 0.
 */
#include "battle/units/KeyedPassiveTables.h"

#include <algorithm>

const PassiveTable* KeyedPassiveTables::Find(int32_t key) const {
  int32_t slot = -1;
  if (key >= 0 && key < kDenseKeys) {
    if (static_cast<size_t>(key) < _denseSlots.size()) slot = _denseSlots[static_cast<size_t>(key)];
  } else {
    // INT32_MIN puts the probe at or before any entry with this key, so lower_bound lands on that
    // entry.
    auto it = std::lower_bound(_sparseSlots.begin(), _sparseSlots.end(),
                               std::pair<int32_t, int32_t>{key, INT32_MIN});
    if (it != _sparseSlots.end() && it->first == key) slot = it->second;
  }
  return slot >= 0 ? &_tables[static_cast<size_t>(slot)] : nullptr;
}

PassiveTable& KeyedPassiveTables::Table(int32_t key) {
  if (const PassiveTable* table = Find(key)) return const_cast<PassiveTable&>(*table);
  const auto slot = static_cast<int32_t>(_keys.size());
  if (key >= 0 && key < kDenseKeys) {
    if (static_cast<size_t>(key) >= _denseSlots.size()) _denseSlots.resize(static_cast<size_t>(key) + 1, -1);
    _denseSlots[static_cast<size_t>(key)] = slot;
  } else {
    const std::pair<int32_t, int32_t> entry{key, slot};
    _sparseSlots.insert(std::lower_bound(_sparseSlots.begin(), _sparseSlots.end(), entry), entry);
  }
  _keys.push_back(key);
  // Tables of an earlier rebuild are reused, already cleared.
  if (_tables.size() <= static_cast<size_t>(slot)) _tables.emplace_back();
  // The reference holds only until a new key grows _tables.
  return _tables[static_cast<size_t>(slot)];
}

void KeyedPassiveTables::Add(int32_t key, PassiveType type, int32_t value) {
  Table(key).Add(type, value);
}

void KeyedPassiveTables::Clear() {
  // Only the first _keys.size() tables can hold values, so this runs before _keys is cleared.
  for (size_t i = 0; i < _keys.size(); ++i) _tables[i].Clear();
  std::fill(_denseSlots.begin(), _denseSlots.end(), -1);
  _sparseSlots.clear();
  _keys.clear();
}
