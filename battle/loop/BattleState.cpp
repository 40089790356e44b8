/*
 * Supplies what the states of a unit's action machine have in common. Reason asks the battle for
 * the next state and changes only when it differs; ActionState then updates the grid cell and the
 * sprites. The look last written is kept in the machine's ShownLook, which all its states share,
 * so a change of state causes no needless rewrite.
 */
#include "battle/loop/BattleState.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/FloatToInt.h"
#include "engine/SpriteRenderer.h"

namespace {

constexpr float kInvisibleAlpha = 0.2f;
constexpr float kFenshenAlpha = 0.6f;

}  // namespace

void BattleState::EnterState(BattleFsm&) {}

void BattleState::ActionState(BattleFsm& fsm) {
  fsm.battle().SetBattleInGird(*fsm.battleRole);
  RefreshBattleRoleSpriteRenders(fsm);
}

void BattleState::QueueState(BattleFsm&) {}

void BattleState::ExitState(BattleFsm&, BattleStateType) {}

void BattleState::Reason(BattleFsm& fsm) {
  const BattleStateType next = fsm.battle().GetNextStateType(fsm);
  if (next != battleStateType) fsm.ChangeActionState(next);
}

void BattleState::RefreshBattleRoleSpriteRenders(BattleFsm& fsm) {
  const BattleRole& unit = *fsm.battleRole;
  // Lower units draw over higher ones: -ceil((y + 5) x 1000), taken as floor of the negated value so
  // that a saturated order can still be negated.
  const int order = FloorToInt(-((unit.Pos().y + 5) * 1000));
  float alpha = 1;
  // Invisibility is tested first, so a unit that is both gets the fainter 0.2.
  if (unit.IsInvisible()) {
    alpha = kInvisibleAlpha;
  } else if (unit.IsFenshen()) {
    alpha = kFenshenAlpha;
  }
  BattleFsm::ShownLook& shown = fsm.shownLook;
  // Saved before valid is set below. Without it, a first frame whose camp, kind and facing equal
  // the default values would never reach the screen.
  const bool wasValid = shown.valid;
  if (!wasValid || shown.sortingOrder != order || shown.alpha != alpha) {
    const engine::Color color{1, 1, 1, alpha};
    int i = 0;
    for (const engine::Ref<engine::SpriteRenderer>& renderer : fsm.spriteRenderers) {
      if (renderer) {
        // Later sprites go behind earlier ones: at y = -3 the order is -2000, and three sprites
        // get -2000, -2001 and -2002. The 64-bit subtraction and the floor at INT_MIN keep a
        // saturated order from wrapping round.
        renderer->SetSortingOrder(static_cast<int>(std::max<int64_t>(int64_t{order} - i, INT_MIN)));
        renderer->SetColor(color);
      }
      // Empty slots count too, so a missing renderer does not shift the order of those after it.
      ++i;
    }
    shown.sortingOrder = order;
    shown.alpha = alpha;
  }
  shown.valid = true;
  if (wasValid && shown.camp == unit.Camp() && shown.roleType == unit.RoleType() &&
      shown.direction == unit.Direction()) {
    return;
  }
  shown.camp = unit.Camp();
  shown.roleType = unit.RoleType();
  shown.direction = unit.Direction();
  BattleView::Current().RefreshBattleRoleLook(unit);
}

void BattleState::FaceTarget(BattleRole& unit, const BattleRole& target) {
  FaceTarget(unit, unit.Pos().x, target.Pos().x);
}

void BattleState::FaceTarget(BattleRole& unit, float unitX, float targetX) {
  // Equal x positions give Left.
  const BattleDirection direction = targetX < unitX ? BattleDirection::Right : BattleDirection::Left;
  // Facing the same way again would only rewrite the same scale.
  if (direction != unit.Direction()) unit.SetDirection(direction);
}
