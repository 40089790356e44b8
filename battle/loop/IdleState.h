#pragma once

#include "battle/loop/BattleState.h"

// Standing: waits for the attack timer or for a target.
class IdleState : public BattleState {
 public:
  void Init() override;
  void EnterState(BattleFsm& fsm) override;
  void QueueState(BattleFsm& fsm) override;
};
