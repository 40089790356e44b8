/*
 * Plays the attack clip once and treats the unit's HatedBattleRole, here the one to heal, when the
 * clip reaches the damage frame. _isAction holds it to one heal per entry; ExitState clears it for
 * the next.
 */
#include "battle/loop/TreatmentState.h"

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"

void TreatmentState::Init() {
  battleStateType = BattleStateType::Treatment;
  _isAction = false;
}

void TreatmentState::EnterState(BattleFsm& fsm) {
  fsm.PlayerAnimation(AnimationType::Atk);
  fsm.SetWrapMode(BattleFsm::WrapMode::Once);
  isBusying = true;
}

void TreatmentState::ActionState(BattleFsm& fsm) {
  BattleState::ActionState(fsm);
  BattleRole& unit = *fsm.battleRole;
  if (unit.IsYunxuan()) {
    fsm.AnimationStop();
    return;
  }
  // Cleared before the target check, so a target that disappears mid-clip cannot leave the state
  // busy.
  if (fsm.AnimationPlayOver()) isBusying = false;
  const engine::Ref<BattleRole> target = unit.HatedBattleRole();
  if (UnityUtils::IsDisappear(target)) return;
  FaceTarget(unit, *target);
  if (!_isAction && fsm.PlayCurrentFrame() >= unit.DamageFrame()) TreatmentAction(fsm);
}

void TreatmentState::TreatmentAction(BattleFsm& fsm) {
  fsm.battle().Treatment(fsm.battleRole, fsm.battleRole->HatedBattleRole());
  fsm.battle().TouchSkill(fsm.battleRole);
  _isAction = true;
}

void TreatmentState::ExitState(BattleFsm& fsm, BattleStateType) {
  _isAction = false;
  fsm.battleRole->ResetAtkInterval();
}
