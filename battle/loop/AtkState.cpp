/*
 * Plays one attack swing of a unit's state machine. Entering takes the stealth bonus and starts
 * the clip, ActionState waits for the damage frame and hands the bonus to Battle::AtkAction once,
 * and leaving restarts the attack interval. isBusying stays set from entry until the clip is over.
 */
#include "battle/loop/AtkState.h"

#include <algorithm>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"
#include "data/SkillManager.h"
#include "engine/ClipPlayer.h"

namespace {

// The bonus the swing takes from the stealth it ends: the largest attack percent of the unit's
// stealth skills, critical when any of them says so.
InvisibleAttackData LeaveStealth(BattleRole& unit) {
  InvisibleAttackData data;
  if (!unit.IsInvisible()) return data;
  for (const TriggerPassiveSkill& entry : unit.InvisibleSkills) {
    const auto* detail = SkillManager::Instance().DetailOf<InvisibleSkillDetail>(entry.skillId);
    const InvisibleSkillParam* param =
        detail ? SkillManager::GetInvisibleSkillParam(detail, entry.skillLv) : nullptr;
    // A skill without detail or parameters adds nothing, yet is cleared with the others below.
    if (!param) continue;
    data.atkPre = std::max(data.atkPre, param->atkPre);
    data.isCircle = data.isCircle || detail->Circle;
  }
  unit.ClearInvisibleSkills();
  return data;
}

}  // namespace

void AtkState::Init() {
  battleStateType = BattleStateType::Atk;
  _isAction = false;
}

void AtkState::EnterState(BattleFsm& fsm) {
  _invisibleAttackData = LeaveStealth(*fsm.battleRole);
  if (!fsm.battle().TrueBattle()) fsm.battle().SetTrueBattle();
  fsm.PlayerAnimation(AnimationType::Atk);
  fsm.SetWrapMode(BattleFsm::WrapMode::Once);
  isBusying = true;
}

void AtkState::ActionState(BattleFsm& fsm) {
  BattleState::ActionState(fsm);
  BattleRole& unit = *fsm.battleRole;
  // While this holds, isBusying keeps its value and no blow lands, so the swing neither acts nor
  // finishes.
  if (unit.IsYunxuan()) {
    fsm.AnimationStop();
    return;
  }
  // Tested before the target, so a swing whose target has disappeared still finishes with its
  // clip.
  if (fsm.AnimationPlayOver()) isBusying = false;
  const engine::Ref<BattleRole> target = unit.HatedBattleRole();
  if (UnityUtils::IsDisappear(target)) return;
  FaceTarget(unit, *target);
  // Here the blow does not wait for the damage frame, and the clip jumps to its end.
  if (!_isAction && unit.IsJuhe()) {
    Act(fsm);
    if (fsm.animation && fsm.animation->currentName() == "Atk") fsm.animation->SetNormalizedTime(1);
  } else if (!_isAction && fsm.PlayCurrentFrame() >= unit.DamageFrame()) {
    Act(fsm);
  }
}

void AtkState::Act(BattleFsm& fsm) {
  fsm.battle().AtkAction(fsm, _invisibleAttackData);
  _invisibleAttackData.reset();
  _isAction = true;
}

void AtkState::ExitState(BattleFsm& fsm, BattleStateType) {
  _isAction = false;
  fsm.battleRole->ResetAtkInterval();
}
