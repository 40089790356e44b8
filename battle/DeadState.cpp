#include "battle/DeadState.h"

#include "battle/Battle.h"
#include "battle/BattleFsm.h"

void DeadState::Init() {
  battleStateType = BattleStateType::Dead;
}

void DeadState::EnterState(BattleFsm& fsm) {
  fsm.battle().RemoveBattleRole(fsm.battleRole);
}
