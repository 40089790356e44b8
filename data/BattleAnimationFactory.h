#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.h"

class BattleAnimation;
class BattleRole;

// Creates skill effect objects for AnimationManager. The battle, which owns the effect container
// and the effect component, registers one while it is alive.
class BattleAnimationFactory {
 public:
  virtual ~BattleAnimationFactory() = default;

  // Copies the template at prefabPath under the battle's effect container, adds its BattleAnimation
  // and initialises it; null when the copy cannot be made.
  virtual engine::Ref<BattleAnimation> Create(std::string_view prefabPath,
                                              const std::string& battleAnimationId, int animationId,
                                              engine::Ref<BattleRole> battleRole, int skillId,
                                              int skillLv) = 0;
};
