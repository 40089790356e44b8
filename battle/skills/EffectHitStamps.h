#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/units/HitSlot.h"

// What one skill effect remembers about the units under it: who it has hit in its current damage
// list and who was under its box at the previous detection. Flat arrays keyed by unit slot, so a
// test is one load whatever the size of the crowd; clearing the damage list costs its length.
class EffectHitStamps {
 public:
  // Starts a detection: units marked from here on are the new "previous" list.
  void BeginDetection();
  // Whether the unit was under the box at the detection before this one.
  bool WasUnderBox(HitSlot unit) const;
  void MarkUnderBox(HitSlot unit);

  bool IsDamaged(HitSlot unit) const;
  // False when the unit was already in the damage list.
  bool AddDamaged(HitSlot unit);
  // The damage list in the order units entered it.
  const std::vector<HitSlot>& Damaged() const { return _damaged; }
  void ClearDamaged();

  // Forgets everything (an effect taken again from a pool).
  void Reset();

 private:
  struct Stamp {
    uint32_t serial = 0;
    uint32_t boxDetection = 0;
    uint32_t damageGeneration = 0;
  };
  Stamp& Touch(HitSlot unit);
  const Stamp* Find(HitSlot unit) const;

  std::vector<Stamp> _stamps;
  std::vector<HitSlot> _damaged;
  // Start above 1 so that a fresh stamp (0) never reads as this or the previous detection.
  uint32_t _detection = 2;
  uint32_t _damageGeneration = 1;
};
