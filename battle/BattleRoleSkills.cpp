// A unit's timed skills, its armed lists (empowered attacks, stealth, blinks, grabs) and being
// pulled: what the unit tick and the attack and walk states run every frame.
#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "battle/BattleFsm.h"
#include "battle/BattleRole.h"
#include "battle/BattleView.h"
#include "data/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/Param.h"

namespace {

constexpr float kPointReached = 0.1f;
constexpr float kZeroDistance = 0.00001f;

SkillType TypeOf(int skillId) {
  const ::SkillData* skill = SkillManager::Instance().SkillData(skillId);
  return skill ? skill->SkillType : SkillType::Around;
}

// An entry with that id takes the new level (replaced, not maxed); else one is appended.
void Arm(std::vector<TriggerPassiveSkill>& list, int skillId, int lv) {
  auto held = std::find_if(list.begin(), list.end(),
                           [&](const TriggerPassiveSkill& e) { return e.skillId == skillId; });
  if (held != list.end()) {
    held->skillLv = lv;
  } else {
    list.push_back({skillId, lv});
  }
}

}  // namespace

void BattleRole::SkillTimeReason() {
  const float dt = engine::Time::deltaTime();
  const engine::Ref<BattleRole> self = engine::RefTo(this);
  for (size_t i = 0; i < TimeSkills.size(); ++i) {
    TriggerTimeSkill& entry = TimeSkills[i];
    if (entry.stop) continue;
    const SkillType type = TypeOf(entry.skillId);
    // Stealth builds up only while the unit idles or walks with its attack ready.
    const BattleStateType state = CurrentStateType();
    const bool stealthRuns =
        (state == BattleStateType::Idle || state == BattleStateType::Move) && AtkIntervalReady();
    if (type != SkillType::Invisible || stealthRuns) entry.currentTime += dt;
    if (entry.currentTime < entry.targetTime) continue;
    switch (type) {
      case SkillType::Power:
        entry.currentTime -= entry.targetTime;
        AddPowerSkillId(entry.skillId, entry.skillLv);
        break;
      case SkillType::Grab:
        entry.currentTime -= entry.targetTime;
        AddGrabSkill(entry.skillId, entry.skillLv);
        break;
      case SkillType::Invisible:
        entry.currentTime -= entry.targetTime;
        entry.stop = true;
        AddInvisibleSkill(entry.skillId, entry.skillLv);
        break;
      case SkillType::Blink:
        entry.currentTime -= entry.targetTime;
        AddBlinkSkill(entry.skillId, entry.skillLv);
        break;
      default: {
        const int skillId = entry.skillId;
        const bool released =
            _battle && _battle->ReleaseSkill(self, skillId, entry.skillLv, true, true, 100).releaseSuccess;
        // The release may have ended the battle or this unit.
        if (!self) return;
        if (released && i < TimeSkills.size() && TimeSkills[i].skillId == skillId)
          TimeSkills[i].currentTime = 0;
        break;
      }
    }
  }
}

void BattleRole::AddPowerSkillId(int skillId, int lv) {
  Arm(PowerSkills, skillId, lv);
}

void BattleRole::AddInvisibleSkill(int skillId, int lv) {
  BattleView::Current().ShowSkill(*this, SkillManager::Instance().SkillName(skillId));
  Arm(InvisibleSkills, skillId, lv);
}

void BattleRole::AddBlinkSkill(int skillId, int lv) {
  Arm(BlinkSkills, skillId, lv);
}

void BattleRole::AddGrabSkill(int skillId, int lv) {
  Arm(GrabSkills, skillId, lv);
}

void BattleRole::ClearInvisibleSkills() {
  for (const TriggerPassiveSkill& stealth : InvisibleSkills) {
    for (TriggerTimeSkill& timer : TimeSkills) {
      if (timer.skillId == stealth.skillId) timer.stop = false;
    }
  }
  InvisibleSkills.clear();
}

bool BattleRole::IsJuhe() const {
  return std::any_of(PowerSkills.begin(), PowerSkills.end(), [](const TriggerPassiveSkill& entry) {
    const ::SkillData* skill = SkillManager::Instance().SkillData(entry.skillId);
    const auto* power = skill ? dynamic_cast<const PowerSkillDetail*>(skill->SkillDetail.get()) : nullptr;
    return power && power->IsJuhe;
  });
}

void BattleRole::GrabUpdate() {
  if (GrabSkills.empty() || BuffValue(BuffType::封穴) > 0 || !_battle) return;
  const TargetCamp camp = IsMeihuo() ? TargetCamp::我方 : TargetCamp::敌方;
  for (size_t i = 0; i < GrabSkills.size(); ++i) {
    const TriggerPassiveSkill grab = GrabSkills[i];
    const GrabSkillParam* param = SkillManager::Instance().GetGrabSkillParam(grab.skillId, grab.skillLv);
    if (!param || !_battle->FindOne(*this, param->Range, camp, true)) continue;
    const engine::Ref<BattleRole> self = engine::RefTo(this);
    _battle->ReleaseSkill(self, grab.skillId, grab.skillLv, true, true, 100);
    if (!self) return;
    auto used = std::find_if(GrabSkills.begin(), GrabSkills.end(),
                             [&](const TriggerPassiveSkill& e) { return e.skillId == grab.skillId; });
    if (used != GrabSkills.end()) GrabSkills.erase(used);
    return;
  }
}

void BattleRole::RefreshDisplacement() {
  if (!_grabData) return;
  const engine::Vector3 from = Pos();
  engine::Vector3 to = _grabData->targetPos;
  float reached = kPointReached;
  if (_grabData->battleRole) {
    if (UnityUtils::IsDisappear(_grabData->battleRole)) {
      _grabData.reset();
      return;
    }
    to = _grabData->battleRole->Pos();
    reached = Param::GrabRange;
  }
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= reached) {
    _grabData.reset();
    return;
  }
  const float step = engine::Time::deltaTime() * Param::GrabSpeed;
  engine::Vector3 next{from.x, from.y, 0};
  if (d > kZeroDistance) {
    next.x += dx / d * step;
    next.y += dy / d * step;
  }
  owner().SetPosition(next);
}

void BattleRole::SetGrab(engine::Ref<BattleRole> battleRole, engine::Vector3 pos) {
  _grabData = GrabData{pos, battleRole};
}

void BattleRole::Blink(engine::Vector3 pos) {
  owner().SetPosition(pos);
}

void BattleRole::AddBattleRoleAnimation(int skillId, engine::Ref<BattleAnimation> battleAnimation) {
  _battleRoleAnimations[skillId].push_back(battleAnimation);
}

void BattleRole::ClearAllBattleRoleAnimations() {
  // Ending each effect comes with the skill effects themselves; none exists before they do.
  _battleRoleAnimations.Clear();
}
