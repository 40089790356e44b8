#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "data/Passive.h"

// Passive values summed per kind in one flat array, so reading a kind is one load. A kind outside
// the enumeration is never stored and reads 0.
class PassiveTable {
 public:
  // Adds to the kind's sum (saturating), creating the entry when new.
  void Add(PassiveType type, int32_t value);
  // Stores the value, replacing any sum of that kind.
  void Set(PassiveType type, int32_t value);
  int32_t Value(PassiveType type) const {
    const auto index = static_cast<uint32_t>(type);
    return index < kPassiveTypeCount ? _values[index] : 0;
  }
  bool Has(PassiveType type) const {
    const auto index = static_cast<uint32_t>(type);
    return index < kPassiveTypeCount && _present[index];
  }
  bool Empty() const { return _present.none(); }
  // Changes with every change, so a reader can tell a copy it summed is stale.
  uint32_t Version() const { return _version; }
  void Clear();
  // Calls visit(Passive) for every kind present, in kind order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (int32_t i = 0; i < kPassiveTypeCount; ++i) {
      if (_present[static_cast<size_t>(i)])
        visit(Passive{static_cast<PassiveType>(i), _values[static_cast<size_t>(i)]});
    }
  }

 private:
  std::array<int32_t, kPassiveTypeCount> _values{};
  std::bitset<kPassiveTypeCount> _present;
  uint32_t _version = 0;
};
