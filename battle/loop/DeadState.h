#pragma once

#include "battle/loop/BattleState.h"

// Entered once when the unit dies; entering hands the unit to the controller's removal.
class DeadState : public BattleState {
 public:
  void Init() override;
  void EnterState(BattleFsm& fsm) override;
};
