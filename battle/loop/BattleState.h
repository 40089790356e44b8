#pragma once

#include "battle/loop/BattleStateType.h"

class BattleFsm;
class BattleRole;

// One state of a unit's action machine. The machine asks the current state to decide (Reason) and
// to act (ActionState) every tick; the round-robin target search calls QueueState.
class BattleState {
 public:
  virtual ~BattleState() = default;

  // Sets the state's type and clears its own flags.
  virtual void Init() = 0;
  virtual void EnterState(BattleFsm& fsm);
  // Keeps the unit in its grid cell and its sprites layered by height.
  virtual void ActionState(BattleFsm& fsm);
  virtual void QueueState(BattleFsm& fsm);
  // next is the state being entered.
  virtual void ExitState(BattleFsm& fsm, BattleStateType next);

  // Changes state when the decision rule says so.
  void Reason(BattleFsm& fsm);
  void RefreshBattleRoleSpriteRenders(BattleFsm& fsm);
  // Turns the unit toward the target: Right when the target is to its left.
  static void FaceTarget(BattleRole& unit, const BattleRole& target);
  static void FaceTarget(BattleRole& unit, float unitX, float targetX);

  BattleStateType battleStateType = BattleStateType::Idle;
  // While set, the decision rule keeps this state.
  bool isBusying = false;
};
