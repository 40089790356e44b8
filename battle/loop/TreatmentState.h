#pragma once

#include "battle/loop/BattleState.h"

// One heal of a healer, at the damage frame of its attack clip.
class TreatmentState : public BattleState {
 public:
  void Init() override;
  void EnterState(BattleFsm& fsm) override;
  void ActionState(BattleFsm& fsm) override;
  void ExitState(BattleFsm& fsm, BattleStateType next) override;

 private:
  void TreatmentAction(BattleFsm& fsm);

  bool _isAction = false;
};
