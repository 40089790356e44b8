#include "battle/IdleState.h"

#include "battle/Battle.h"
#include "battle/BattleFsm.h"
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
