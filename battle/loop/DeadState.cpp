/*
 * Marks the state as Dead and, on entry, gives the machine's unit to RemoveBattleRole.
 */
#include "battle/loop/DeadState.h"

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"

void DeadState::Init() {
  battleStateType = BattleStateType::Dead;
}

void DeadState::EnterState(BattleFsm& fsm) {
  fsm.battle().RemoveBattleRole(fsm.battleRole);
}
