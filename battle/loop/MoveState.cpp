#include "battle/loop/MoveState.h"

#include <algorithm>
#include <cmath>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/SkillManager.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

// Enemies stop walking here when nobody stops them.
constexpr float kEnemyLowestY = -3;
constexpr float kZeroDistance = 0.00001f;

// Where the unit walks without a target (or toward the base): enemies down the field, own units to
// their waiting line. Taken only inside the grid.
void AutoMove(Battle& battle, BattleRole& unit) {
  const float step = engine::Time::deltaTime() * unit.Speed();
  engine::Vector3 pos = unit.Pos();
  if (unit.Camp() == Camp::敌方) {
    pos.y = std::max(pos.y - step, kEnemyLowestY);
  } else {
    pos.y = pos.y > unit.WaitPosY() ? pos.y - step : pos.y + step;
  }
  pos.z = 0;
  if (!battle.OutGird(pos)) unit.owner().SetPosition(pos);
}

// The blink the unit uses now: the armed blink that reaches farthest (the first of equal reaches).
// Null when none reaches anywhere.
const TriggerPassiveSkill* LongestBlink(const BattleRole& unit, float& reach) {
  const TriggerPassiveSkill* best = nullptr;
  reach = 0;
  for (const TriggerPassiveSkill& entry : unit.BlinkSkills) {
    const BlinkSkillParam* param = SkillManager::Instance().GetBlinkParam(entry.skillId, entry.skillLv);
    if (!param) continue;
    float entryReach = static_cast<float>(param->range) / 100;
    if (param->speedPre > 0) entryReach += unit.Speed() * static_cast<float>(param->speedPre) / 100;
    if (entryReach > reach) {
      reach = entryReach;
      best = &entry;
    }
  }
  return best;
}

// Jumps toward the target: to AtkRange short of it when within reach, else reach along the line.
// False when no armed blink reaches anywhere.
bool Blink(Battle& battle, BattleRole& unit, const BattleRole& target) {
  float reach = 0;
  const TriggerPassiveSkill* blink = LongestBlink(unit, reach);
  if (!blink) return false;
  const int skillId = blink->skillId;
  BattleView::Current().ShowSkill(unit, SkillManager::Instance().SkillName(skillId));
  auto used = std::find_if(unit.BlinkSkills.begin(), unit.BlinkSkills.end(),
                           [&](const TriggerPassiveSkill& entry) { return entry.skillId == skillId; });
  unit.BlinkSkills.erase(used);
  const engine::Vector3 from = unit.Pos();
  const engine::Vector3 to = target.Pos();
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0) return true;
  const float fraction =
      d <= reach ? std::clamp((d - unit.AtkRange()) / d, 0.0f, 1.0f) : std::clamp(reach / d, 0.0f, 1.0f);
  const engine::Vector3 landing{from.x + dx * fraction, from.y + dy * fraction, 0};
  if (!battle.OutGird(landing)) unit.owner().SetPosition(landing);
  return true;
}

void MoveToTarget(Battle& battle, BattleRole& unit, const BattleRole& target) {
  const engine::Vector3 from = unit.Pos();
  const engine::Vector3 to = target.Pos();
  BattleState::FaceTarget(unit, from.x, to.x);
  if (!unit.BlinkSkills.empty() && Blink(battle, unit, target)) return;
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float step = engine::Time::deltaTime() * unit.Speed();
  engine::Vector3 pos{from.x, from.y, 0};
  if (d > kZeroDistance) {
    pos.x += dx / d * step;
    pos.y += dy / d * step;
  }
  unit.owner().SetPosition(pos);
}

}  // namespace

void MoveState::Init() {
  battleStateType = BattleStateType::Move;
}

void MoveState::EnterState(BattleFsm& fsm) {
  fsm.PlayerAnimation(AnimationType::Move);
  fsm.SetWrapMode(BattleFsm::WrapMode::Loop);
}

void MoveState::ActionState(BattleFsm& fsm) {
  BattleState::ActionState(fsm);
  BattleRole& unit = *fsm.battleRole;
  if (unit.IsYunxuan()) {
    fsm.AnimationStop();
    return;
  }
  if (fsm.animation && !fsm.animation->IsPlaying()) fsm.PlayerAnimation(AnimationType::Move);
  const engine::Ref<BattleRole> target = unit.HatedBattleRole();
  if (!UnityUtils::IsDisappear(target) && !target->IsImportent()) {
    MoveToTarget(fsm.battle(), unit, *target);
  } else {
    AutoMove(fsm.battle(), unit);
  }
}

void MoveState::QueueState(BattleFsm& fsm) {
  if (!fsm.battleRole->IsImportent()) fsm.battle().FindHatedBattleRole(fsm);
}
