#pragma once

#include <vector>

#include "engine/Ref.h"

class BattleAnimation;

// What a skill release did. A failed release is a default-constructed result.
struct SkillReleaseResult {
  // The effects the release created, in creation order; empty when it created none.
  std::vector<engine::Ref<BattleAnimation>> battleAnimations;
  bool releaseSuccess = false;
};
