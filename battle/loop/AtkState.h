#pragma once

#include <optional>

#include "battle/loop/BattleState.h"
#include "battle/loop/InvisibleAttackData.h"

// One swing: the attack acts once, at the damage frame of the clip.
class AtkState : public BattleState {
 public:
  void Init() override;
  void EnterState(BattleFsm& fsm) override;
  void ActionState(BattleFsm& fsm) override;
  void ExitState(BattleFsm& fsm, BattleStateType next) override;

 private:
  void Act(BattleFsm& fsm);

  // The attack of this swing was done.
  bool _isAction = false;
  // Goes with the first blow or shot of a swing that leaves stealth.
  std::optional<InvisibleAttackData> _invisibleAttackData;
};
