/*
 * Changes a kind's value and presence bit together and bumps the version each time.
 */
#include "battle/units/PassiveTable.h"

#include <algorithm>
#include <climits>

void PassiveTable::Add(PassiveType type, int32_t value) {
  const auto index = static_cast<uint32_t>(type);
  // A negative type wraps to a huge unsigned index, so this test rejects it too.
  if (index >= kPassiveTypeCount) return;
  // In 64 bits INT_MAX + 1 cannot overflow and clamps back to INT_MAX.
  const int64_t sum = int64_t{_values[index]} + value;
  _values[index] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
  _present[index] = true;
  ++_version;
}

void PassiveTable::Set(PassiveType type, int32_t value) {
  const auto index = static_cast<uint32_t>(type);
  if (index >= kPassiveTypeCount) return;
  _values[index] = value;
  _present[index] = true;
  ++_version;
}

void PassiveTable::Clear() {
  _values.fill(0);
  _present.reset();
  ++_version;
}
