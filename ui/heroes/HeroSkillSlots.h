#pragma once

#include <array>

#include "engine/Ref.h"
#include "player/SaveRole.h"
#include "ui/common/SkillItem.h"

// The five skill slots of a hero in the hero and equipment windows: the skills after manual
// replacement; slots 2-4 holding a skill are locked below their levels and tell that level when
// tapped; every other slot opens the skill detail at level 1.
namespace HeroSkillSlots {

using Slots = std::array<engine::Ref<SkillItem>, 5>;

void Show(const Slots& slots, const Role& role);
// Slot index (1-5) is locked for the role: 2-4 below their levels, never 1 or 5.
bool IsLocked(const Role& role, int index);

}  // namespace HeroSkillSlots
