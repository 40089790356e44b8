#pragma once

#include "battle/loop/BattleState.h"

// Walking toward the target, or down the field (enemies) or to the waiting line (own side).
class MoveState : public BattleState {
 public:
  void Init() override;
  void EnterState(BattleFsm& fsm) override;
  void ActionState(BattleFsm& fsm) override;
  void QueueState(BattleFsm& fsm) override;
};
