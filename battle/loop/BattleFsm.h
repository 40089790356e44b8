#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/loop/BattleState.h"
#include "battle/loop/BattleStateType.h"
#include "battle/units/BattleRoleType.h"
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Battle;
class BattleRole;
namespace engine {
class ClipPlayer;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// A unit's action machine: one instance of each of the five states, the current one, and the
// unit's clip player and sprites that the states drive.
class BattleFsm : public engine::Component {
 public:
  enum class WrapMode { Loop, Once };

  // Links unit and machine, takes the model's clips and sprites, and starts in Move.
  void Init(engine::Ref<BattleRole> role);
  void LoadAnimationAndSprite(engine::GameObject& model);
  void SetSpriteRenderLayer();
  void ChangeActionState(BattleStateType type);
  BattleState& State(BattleStateType type) { return *_states[static_cast<size_t>(type)]; }

  // Plays the clip of that type from its start at the speed the unit's stats give.
  void PlayerAnimation(AnimationType animationType);
  // No player, the current clip at its end, or nothing playing.
  bool AnimationPlayOver() const;
  // The frame of the current state's clip being shown; 0 without a player.
  int PlayCurrentFrame() const;
  void SetWrapMode(WrapMode mode);
  void AnimationStop();

  Battle& battle() const;

  engine::Ref<BattleRole> battleRole;
  BattleState* currentState = nullptr;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<engine::ClipPlayer> animation;
  AnimationType currentAnimationType = AnimationType::Idle;
  // What the sprite refresh last wrote to the sprites and told the screen, so that a unit standing
  // still rewrites nothing; cleared whenever the sprites are taken again.
  struct ShownLook {
    bool valid = false;
    int sortingOrder = 0;
    float alpha = 1;
    Camp camp{};
    BattleRoleType roleType{};
    BattleDirection direction{};
  };
  ShownLook shownLook;

 private:
  std::array<std::unique_ptr<BattleState>, 5> _states;
  // Where the model's Idle, Move and Atk clips sit in its player (-1: missing), so the per-frame
  // checks compare positions, not names.
  std::array<int, 3> _clipIndices{-1, -1, -1};
  engine::Ref<Battle> _battle;
};
