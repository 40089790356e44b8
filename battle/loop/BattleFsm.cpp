/*
 * Runs one battle unit's state machine and drives the clips and sprites that show it. Init must
 * come first: it builds the states, ties this object to its role and enters Move. From then on
 * ChangeActionState swaps states, and each state receives this object on entry and exit.
 * PlayerAnimation starts a clip, while AnimationPlayOver and PlayCurrentFrame report its progress
 * from the slot indices cached when the model was loaded.
 */
#include "battle/loop/BattleFsm.h"

#include <algorithm>
#include <string_view>

#include "battle/loop/AtkState.h"
#include "battle/loop/Battle.h"
#include "battle/loop/DeadState.h"
#include "battle/loop/IdleState.h"
#include "battle/loop/MoveState.h"
#include "battle/loop/TreatmentState.h"
#include "battle/units/BattleRole.h"
#include "data/FloatToInt.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {

// A swing at attack speed 0 or below would never reach its damage frame or end.
constexpr float kMinAtkClipSpeed = 0.1f;

// The unit clips every model has, by slot.
constexpr std::array<std::string_view, 3> kClipNames{"Idle", "Move", "Atk"};

// Where each clip sits in kClipNames.
size_t ClipSlot(AnimationType type) {
  switch (type) {
    case AnimationType::Move:
      return 1;
    case AnimationType::Atk:
      return 2;
    default:
      return 0;
  }
}

// Treatment shares the Atk clip, and states without a clip of their own fall back to Idle.
size_t StateClipSlot(BattleStateType type) {
  switch (type) {
    case BattleStateType::Move:
      return 1;
    case BattleStateType::Atk:
    case BattleStateType::Treatment:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void BattleFsm::Init(engine::Ref<BattleRole> role) {
  _states = {std::make_unique<IdleState>(), std::make_unique<MoveState>(), std::make_unique<AtkState>(),
             std::make_unique<DeadState>(), std::make_unique<TreatmentState>()};
  for (auto& state : _states) {
    state->Init();
    state->isBusying = false;
  }
  // Set before the model loads, because SetSpriteRenderLayer and PlayerAnimation both read the
  // role.
  battleRole = role;
  role->battleFsm = engine::RefTo(this);
  _battle = role->battle();
  if (role->RoleId() != 0) {
    if (engine::Ref<engine::GameObject> model = owner().Find("Model")) LoadAnimationAndSprite(*model);
  } else {
    spriteRenderers.clear();
    if (engine::Ref<engine::GameObject> sprite = owner().Find("Sprite")) {
      sprite->GetComponentsInChildren<engine::SpriteRenderer>(true, spriteRenderers);
    }
    // Role id 0 has sprites but no clip player, so PlayerAnimation does nothing, AnimationPlayOver
    // returns true and PlayCurrentFrame returns 0.
    animation = nullptr;
    SetSpriteRenderLayer();
  }
  // Entered directly, since ChangeActionState would first call ExitState on a previous state.
  currentState = &State(BattleStateType::Move);
  currentState->EnterState(*this);
}

Battle& BattleFsm::battle() const {
  return *_battle;
}

void BattleFsm::LoadAnimationAndSprite(engine::GameObject& model) {
  spriteRenderers.clear();
  model.GetComponentsInChildren<engine::SpriteRenderer>(true, spriteRenderers);
  animation = model.GetComponent<engine::ClipPlayer>();
  for (size_t i = 0; i < kClipNames.size(); ++i)
    _clipIndices[i] = animation ? animation->IndexOf(kClipNames[i]) : -1;
  SetSpriteRenderLayer();
  // Restarts the current animation type on the newly loaded player, which also applies its speed.
  PlayerAnimation(currentAnimationType);
}

void BattleFsm::SetSpriteRenderLayer() {
  shownLook = {};
  const bool importent = battleRole && battleRole->IsImportent();
  for (const engine::Ref<engine::SpriteRenderer>& renderer : spriteRenderers) {
    if (!renderer) continue;
    renderer->SetSortingLayer("role");
    if (importent) renderer->SetSortingOrder(10);
  }
}

void BattleFsm::ChangeActionState(BattleStateType type) {
  // The outgoing state learns which type comes next, and currentState still points to it while it
  // exits.
  currentState->ExitState(*this, type);
  currentState = &State(type);
  currentState->EnterState(*this);
}

void BattleFsm::PlayerAnimation(AnimationType animationType) {
  if (!animation) return;
  const std::string_view name = kClipNames[ClipSlot(animationType)];
  animation->Play(name);
  currentAnimationType = animationType;
  float speed = 1;
  if (animationType == AnimationType::Move) {
    // Ten times the role's speed: a Speed() of 2 plays the clip at 20.
    speed = battleRole->Speed() * 100 / 10;
  } else if (animationType == AnimationType::Atk) {
    speed = std::max(battleRole->AtkSpeed(), kMinAtkClipSpeed);
  }
  animation->SetSpeed(name, speed);
  // Rewinds, so asking for the clip that is already playing starts it over.
  animation->SetNormalizedTime(0);
}

// With no player or nothing playing, the animation counts as over. If a clip other than the
// requested one is playing, it does not.
bool BattleFsm::AnimationPlayOver() const {
  if (!animation) return true;
  if (!animation->IsPlaying()) return true;
  const int clip = _clipIndices[ClipSlot(currentAnimationType)];
  return clip >= 0 && animation->currentIndex() == clip && animation->normalizedTime() >= 1;
}

int BattleFsm::PlayCurrentFrame() const {
  if (!animation || !currentState) return 0;
  const int clip = _clipIndices[StateClipSlot(currentState->battleStateType)];
  if (clip < 0 || animation->currentIndex() != clip) return 0;
  // Progress times length times frame rate: halfway through a clip of length 2 at rate 30 is frame
  // 30.
  return SaturatingInt(animation->normalizedTime() * animation->currentLength() *
                       animation->currentFrameRate());
}

void BattleFsm::SetWrapMode(WrapMode mode) {
  if (!animation) return;
  animation->SetLoop(animation->currentName(), mode == WrapMode::Loop);
}

void BattleFsm::AnimationStop() {
  if (animation) animation->Stop();
}
