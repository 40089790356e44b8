/*
 * Keeps a holder count per unit slot, raised by AddDamaged and lowered when a member leaves or
 * RemoveDamaged is called; a unit may be hit while its count is zero. The counts don't record
 * which member holds a unit, so each AddDamaged needs exactly one matching removal.
 */
#include "battle/skills/OneDamageGroup.h"

#include <algorithm>
#include <utility>

#include "battle/skills/BattleAnimation.h"

void OneDamageGroup::Open(std::string key) {
  _key = std::move(key);
  _members.clear();
  // Keep the capacity: groups are reused cast after cast.
  std::fill(_counts.begin(), _counts.end(), Count{});
}

void OneDamageGroup::AddMember(engine::Ref<BattleAnimation> battleAnimation) {
  _members.push_back(battleAnimation);
}

bool OneDamageGroup::RemoveMember(const BattleAnimation& battleAnimation,
                                  const std::vector<HitSlot>& damaged) {
  auto member = std::find_if(_members.begin(), _members.end(), [&](const engine::Ref<BattleAnimation>& m) {
    return m.get() == &battleAnimation;
  });
  if (member == _members.end()) return false;
  _members.erase(member);
  // If two members hold a unit, its count drops from 2 to 1 here and the unit stays blocked until
  // the other one lets go.
  for (HitSlot unit : damaged) RemoveDamaged(unit);
  if (!_members.empty()) return false;
  _key.clear();
  return true;
}

bool OneDamageGroup::AbleOneDamage(HitSlot unit) const {
  const auto index = static_cast<size_t>(unit.slot);
  if (index >= _counts.size()) return true;
  const Count& count = _counts[index];
  return count.serial != unit.serial || count.holders == 0;
}

void OneDamageGroup::AddDamaged(HitSlot unit) {
  const auto index = static_cast<size_t>(unit.slot);
  if (index >= _counts.size()) _counts.resize(index + 1);
  Count& count = _counts[index];
  if (count.serial != unit.serial) count = Count{unit.serial, 0};
  ++count.holders;
}

void OneDamageGroup::RemoveDamaged(HitSlot unit) {
  const auto index = static_cast<size_t>(unit.slot);
  if (index >= _counts.size()) return;
  Count& count = _counts[index];
  // A different serial means the slot now counts another unit, whose holders must not be lowered.
  if (count.serial == unit.serial && count.holders > 0) --count.holders;
}
