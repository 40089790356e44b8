#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/HitSlot.h"
#include "engine/Ref.h"

class BattleAnimation;

// The live effects of one line-skill cast whose members share one hit per unit. For each unit slot
// it counts how many members hold the unit in their damage list, so the shared test is one load.
class OneDamageGroup {
 public:
  void Open(std::string key);
  const std::string& Key() const { return _key; }
  bool IsOpen() const { return !_key.empty(); }

  void AddMember(engine::Ref<BattleAnimation> battleAnimation);
  // The member leaves; its damaged units no longer count against the others. True when the group
  // is now empty (and closed).
  bool RemoveMember(const BattleAnimation& battleAnimation, const std::vector<HitSlot>& damaged);
  const std::vector<engine::Ref<BattleAnimation>>& Members() const { return _members; }

  // No member holds the unit.
  bool AbleOneDamage(HitSlot unit) const;
  void AddDamaged(HitSlot unit);
  void RemoveDamaged(HitSlot unit);

 private:
  struct Count {
    uint32_t serial = 0;
    uint32_t holders = 0;
  };

  std::string _key;
  std::vector<engine::Ref<BattleAnimation>> _members;
  std::vector<Count> _counts;
};
