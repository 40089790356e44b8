/*
 * Loops the idle clip and, in QueueState, has the battle look for a target unless the unit is
 * flagged IsImportent.
 */
#include "battle/loop/IdleState.h"

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"

void IdleState::Init() {
  battleStateType = BattleStateType::Idle;
}

void IdleState::EnterState(BattleFsm& fsm) {
  fsm.PlayerAnimation(AnimationType::Idle);
  fsm.SetWrapMode(BattleFsm::WrapMode::Loop);
}

void IdleState::QueueState(BattleFsm& fsm) {
  if (!fsm.battleRole->IsImportent()) fsm.battle().FindHatedBattleRole(fsm);
}
