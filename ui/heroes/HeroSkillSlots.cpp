/*
 * Fills the five skill slots of a role and gives each one its tap action. Slot numbers are
 * one-based for the lock check and the texts, zero-based in the arrays.
 */
#include "ui/heroes/HeroSkillSlots.h"

#include "player/HeroManager.h"
#include "ui/WindowManager.h"
#include "ui/heroes/HeroTexts.h"

namespace HeroSkillSlots {

bool IsLocked(const Role& role, int index) {
  return HeroManager::HeroSkillIsLock(role, index);
}

void Show(const Slots& slots, const Role& role) {
  const RoleSkillIds ids = HeroManager::RoleSkillIds(role.roleId);
  const std::array<int, 5> skillIds = {ids.skillId1, ids.skillId2, ids.skillId3, ids.skillId4, ids.skillId5};
  for (int index = 1; index <= 5; ++index) {
    const engine::Ref<SkillItem>& slot = slots[static_cast<size_t>(index - 1)];
    if (!slot) continue;
    const int skillId = skillIds[static_cast<size_t>(index - 1)];
    // A slot without a skill is not drawn as locked. The tap handler copies this result, so Show
    // must run again after the role's state changes.
    const bool locked = skillId >= 1 && IsLocked(role, index);
    slot->Show(skillId, locked, [skillId, locked, index] {
      if (locked) return WindowManager::Instance().Prompt(HeroTexts::SkillLockText(index));
      WindowManager::Instance().SkillDialog(skillId, 1);
    });
  }
}

}  // namespace HeroSkillSlots
