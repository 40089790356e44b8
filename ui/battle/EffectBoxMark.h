#pragma once

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

class BattleAnimation;

// Shows a skill effect's hit box as a translucent square of its real size and turn, blue when it
// hurts the enemies, red when it hurts the player's side.
class EffectBoxMark : public engine::Component {
 public:
  // The box picture's side in world units (its pixels at 100 a unit).
  static constexpr float kPictureSide = 1;

  void LateUpdate() override;

 private:
  engine::Ref<BattleAnimation> _animation;
  engine::Ref<engine::SpriteRenderer> _box;
  engine::Ref<engine::SpriteRenderer> _effect;
};
