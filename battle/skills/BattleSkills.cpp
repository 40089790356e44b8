/*
 * Keeps a battle unit's skills: it files each one into a list by how it triggers, runs the timers,
 * holds armed skills until they are used, and moves a unit that is being pulled. SetDefaultSkill
 * picks the set, AddSkill files it, and RefreshSkills then rebuilds the passives from the filed
 * lists and worn gear, so it has to run after filing. SkillTimeReason advances the timers and
 * hands due entries to FireTimeSkill, which arms some kinds and releases the rest through Battle.
 * GrabUpdate spends armed grabs, and RefreshDisplacement carries out the pull on the grabbed unit.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/skills/SkillReleaseResult.h"
#include "battle/units/BattleRole.h"
#include "data/ItemManager.h"
#include "data/SkillManager.h"
#include "data/YuanzhuData.h"
#include "engine/Time.h"
#include "foundation/Param.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"

namespace {

// The entry with the skill's id, or null.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& list, int skillId) {
  auto found =
      std::find_if(list.begin(), list.end(), [skillId](const Entry& e) { return e.skillId == skillId; });
  return found == list.end() ? nullptr : &*found;
}

// A known entry keeps the higher level; a new one is appended.
template <class Entry>
void FileOrRaise(std::vector<Entry>& list, const Entry& entry) {
  if (Entry* known = FindEntry(list, entry.skillId)) {
    known->skillLv = std::max(known->skillLv, entry.skillLv);
  } else {
    list.push_back(entry);
  }
}

// Same rule as FileOrRaise, written out because this entry type calls its level lv rather than
// skillLv.
void FileOrRaiseTouch(std::vector<TriggerTouchSkill>& list, const TriggerTouchSkill& entry) {
  if (TriggerTouchSkill* known = FindEntry(list, entry.skillId)) {
    known->lv = std::max(known->lv, entry.lv);
  } else {
    list.push_back(entry);
  }
}

// An armed entry takes the new level (replaced, not raised); a new one is appended.
void Arm(std::vector<TriggerPassiveSkill>& list, int skillId, int lv) {
  if (TriggerPassiveSkill* known = FindEntry(list, skillId)) {
    known->skillLv = lv;
  } else {
    list.push_back({skillId, lv});
  }
}

// CooldownOf has three outcomes: no value for a skill of another kind, a value with a null
// cooldown when the kind fits but the level has no row, and a value pointing into the parameter
// row. FilePassiveTrigger treats each differently.
struct CooldownSkill {
  SkillType skillType = SkillType::Grab;
  // Null when the level has no parameter row.
  const float* cooldown = nullptr;
};

// Grab, stealth and blink skills run on a cooldown timer; other kinds give none.
std::optional<CooldownSkill> CooldownOf(const SkillDetail* detail, int lv) {
  if (const auto* grab = dynamic_cast<const GrabSkillDetail*>(detail)) {
    const GrabSkillParam* row = LevelParam(grab, lv);
    return CooldownSkill{SkillType::Grab, row ? &row->CdTime : nullptr};
  }
  if (const auto* invisible = dynamic_cast<const InvisibleSkillDetail*>(detail)) {
    const InvisibleSkillParam* row = LevelParam(invisible, lv);
    return CooldownSkill{SkillType::Invisible, row ? &row->cdTime : nullptr};
  }
  if (const auto* blink = dynamic_cast<const BlinkSkillDatail*>(detail)) {
    const BlinkSkillParam* row = LevelParam(blink, lv);
    return CooldownSkill{SkillType::Blink, row ? &row->cdTime : nullptr};
  }
  return std::nullopt;
}

// The worn piece's passives, when the slot holds a piece of its own kind.
void AddGearPassives(BattleRole& unit, const EquipItem* piece, EquipType slotType, PassiveType mainType) {
  // A piece of another kind gives nothing at all, not even its random or socket passives.
  if (!piece || piece->equipType != slotType) return;
  // The main passive's kind comes from the slot and its strength from the piece's fixed value and
  // 强化 level; the other passives are added as they stand.
  unit.AddPassive(Passive{mainType, ItemManager::QianghuaValue(piece->fixValue, piece->qianghuaLevel)});
  for (const Passive& passive : piece->randomPassives) unit.AddPassive(passive);
  for (const SlotData& socket : piece->slotDatas) {
    if (socket.itemId > 0 && socket.passive) unit.AddPassive(*socket.passive);
  }
  if (piece->identifyPassive) unit.AddPassive(*piece->identifyPassive);
}

}  // namespace

// ---- filing ----

void BattleRole::SetDefaultSkill(BattleRoleObj obj) {
  // A unit without a role has no skills to look up, and its lists are left as they are.
  if (_roleId == 0) return;
  // Wave enemies and reinforcements bring their own sets; without their record a unit gets the
  // role's set like a summon.
  if (_camp == Camp::敌方 && _roleType != BattleRoleType::召唤物 && obj.enemyQueueData) {
    LoadEnemy(*obj.enemyQueueData);
  } else if (_camp == Camp::我方 && _roleType == BattleRoleType::援兵 && obj.yuanzhuData) {
    LoadYuanzhu(*obj.yuanzhuData);
  } else {
    AddHeroSkills();
    if (_camp == Camp::我方 && _roleType == BattleRoleType::英雄) {
      // Only heroes of the own side get the fifth skill; summons, and units whose record is
      // absent, stop at the talent and the first four.
      AddSkill(HeroManager::GetHeroSkillIds(_roleId).skillId5, 1, false);
    }
  }
  // Filing only fills the trigger lists. The passives take effect through this call, so it comes
  // last.
  RefreshSkills();
}

// The talent is filed for its effect but kept out of _skills, so a level chosen in battle does not
// raise it through RefreshSkills.
void BattleRole::AddHeroSkills() {
  const RoleSkillIds ids = HeroManager::GetHeroSkillIds(_roleId);
  AddSkill(ids.talentSkillId, 1, true);
  for (int skillId : {ids.skillId1, ids.skillId2, ids.skillId3, ids.skillId4}) AddSkill(skillId, 1, false);
}

// Empties the known, filed and armed skills and the passives. Numbers that RefreshSkills derives,
// such as _binsiTime and _duDamage, keep their old values until it runs again.
void BattleRole::ClearSkills() {
  _skills.Clear();
  TimeSkills.clear();
  AtkCountSkills.clear();
  SameAtkCountSkills.clear();
  TouchSkills.clear();
  PassiveSkills.clear();
  DefSkills.clear();
  DeadSkills.clear();
  PowerSkills.clear();
  InvisibleSkills.clear();
  BlinkSkills.clear();
  GrabSkills.clear();
  Passives.Clear();
}

// Records the skill, then files it by its trigger. Adding it again at a lower level changes
// nothing: level 3 followed by level 1 stays at 3.
void BattleRole::AddSkill(int skillId, int skillLv, bool isTalent) {
  if (skillId <= 0 || skillLv <= 0) return;
  if (!isTalent) {
    int& known = _skills[skillId];
    known = std::max(known, skillLv);
  }
  const SkillData* skill = SkillManager::Instance().SkillData(skillId);
  if (!skill) return;
  const SkillTrigger trigger = skill->SkillTrigger;
  // This relies on the enum's order: 概率触发 must stay the last of the kinds that FileSkill handles,
  // since kinds above it are not filed.
  if (static_cast<int>(trigger.SkillTriggerType) > static_cast<int>(SkillTriggerType::概率触发)) return;
  FileSkill(skillId, skillLv, trigger.SkillTriggerType, trigger.Param);
}

void BattleRole::FileSkill(int skillId, int skillLv, SkillTriggerType triggerType, int param) {
  switch (triggerType) {
    case SkillTriggerType::被动:
      FilePassiveTrigger(skillId, skillLv);
      break;
    case SkillTriggerType::间隔时间: {
      const SkillType skillType = SkillManager::Instance().GetSkillType(skillId);
      // The parameter counts tenths: 35 gives a period of 3.5.
      const float period = static_cast<float>(param) / 10.0f;
      // A summon fires at once; every other interval skill waits one period.
      const float start = skillType == SkillType::Call ? period : 0.0f;
      // If the skill is already filed, only its level can rise. The running clock and the period
      // stay, so a level gained in battle does not restart the wait.
      FileOrRaise(TimeSkills, TriggerTimeSkill{start, period, skillId, skillLv, false, skillType});
      break;
    }
    case SkillTriggerType::攻击次数:
      FileOrRaise(AtkCountSkills, TriggerAtkCountSkill{param, skillId, skillLv});
      break;
    case SkillTriggerType::攻击同一目标次数:
      FileOrRaise(SameAtkCountSkills, TriggerSameAtkCountSkill{param, skillId, skillLv});
      break;
    case SkillTriggerType::概率触发:
      FileOrRaiseTouch(TouchSkills, TriggerTouchSkill{skillId, skillLv, param});
      break;
  }
}

// Passive-trigger skills are told apart by the type of their detail record. Kinds that match no
// branch are left unfiled.
void BattleRole::FilePassiveTrigger(int skillId, int skillLv) {
  const SkillDetail* detail = SkillManager::Instance().DetailOf<SkillDetail>(skillId);
  if (dynamic_cast<const PassiveSkillDetail*>(detail)) {
    FileOrRaise(PassiveSkills, TriggerPassiveSkill{skillId, skillLv});
  } else if (dynamic_cast<const DefSkillDetail*>(detail)) {
    FileOrRaise(DefSkills, TriggerPassiveSkill{skillId, skillLv});
  } else if (const auto* boom = dynamic_cast<const BoomSKillDetail*>(detail)) {
    // Chance explosions fire from attacks through the passives that grant them, not from here.
    if (boom->BoomType == BoomType::阵亡) FileOrRaise(DeadSkills, TriggerPassiveSkill{skillId, skillLv});
  } else if (std::optional<CooldownSkill> cooldown = CooldownOf(detail, skillLv)) {
    // A level without a parameter row keeps a known cooldown and files no new one.
    if (cooldown->cooldown) {
      AddCooldown(skillId, skillLv, cooldown->skillType, *cooldown->cooldown);
    } else if (TriggerTimeSkill* known = FindEntry(TimeSkills, skillId)) {
      known->skillLv = std::max(known->skillLv, skillLv);
    }
  }
}

// Unlike an interval skill, a known cooldown also takes the shorter time: 8 followed by 6 becomes
// 6, and 6 followed by 8 stays 6. A new entry starts at 0 and so waits one full cooldown before
// its first use.
void BattleRole::AddCooldown(int skillId, int skillLv, SkillType skillType, float cooldown) {
  if (TriggerTimeSkill* known = FindEntry(TimeSkills, skillId)) {
    known->skillLv = std::max(known->skillLv, skillLv);
    known->targetTime = std::min(known->targetTime, cooldown);
  } else {
    TimeSkills.push_back(TriggerTimeSkill{0, cooldown, skillId, skillLv, false, skillType});
  }
}

// ---- passives ----

void BattleRole::RefreshSkills() {
  // Chosen levels and gear apply to the own side only; other units get just the passives of their
  // filed skills.
  const bool ownSide = _camp == Camp::我方;
  if (ownSide && _battle) {
    for (const auto& [skillId, chosenLv] : _battle->ChooseSkills()) {
      // Chosen levels count from 0, so a choice of 2 means skill level 3. A skill the unit does
      // not already have is passed over. This runs before the passives are read, so they come from
      // the raised level.
      if (_skills.Contains(skillId)) AddSkill(skillId, chosenLv + 1, false);
    }
  }
  // The passives are rebuilt from nothing, so this can run again after a level change without
  // keeping values of the old level.
  Passives.Clear();
  _touchSkillIds.clear();
  for (const TriggerPassiveSkill& entry : PassiveSkills) {
    const auto* detail = SkillManager::Instance().DetailOf<PassiveSkillDetail>(entry.skillId);
    if (const PassiveSkillParam* row = LevelParam(detail, entry.skillLv)) {
      for (const Passive& passive : row->passives) AddPassive(passive);
    }
  }
  if (ownSide) AddEquipPassives();
  // Cached after the gear has been added, so that worn pieces count towards both values.
  _binsiTime = static_cast<float>(PassiveValue(PassiveType::血战));
  _duDamage = PassiveValue(PassiveType::毒伤);
}

// Finds the player's role that this unit stands for and adds the passives of its five worn pieces.
// The search ends at the first match, so gear is never counted twice.
void BattleRole::AddEquipPassives() {
  // A clone or an inheriting summon wears what its caster's hero wears.
  const int roleId = IsFenshen() && _fromBattleRole ? _fromBattleRole->RoleId() : _roleId;
  for (const std::shared_ptr<Role>& role : GameManager::Instance().RoleList(EquipWindowSortType::默认排序)) {
    if (!role || role->roleId != roleId) continue;
    AddGearPassives(*this, role->wuqi.get(), EquipType::武器, PassiveType::攻击力);
    AddGearPassives(*this, role->fangju.get(), EquipType::防具, PassiveType::防御力);
    AddGearPassives(*this, role->xiezi.get(), EquipType::鞋子, PassiveType::移动速度);
    AddGearPassives(*this, role->shipin1.get(), EquipType::饰品, PassiveType::生命值);
    AddGearPassives(*this, role->shipin2.get(), EquipType::饰品, PassiveType::生命值);
    return;
  }
}

// ---- timed skills ----

void BattleRole::SkillTimeReason() {
  // Each timer advances by the frame time and fires on reaching its target. Stopped entries
  // neither advance nor fire.
  const float dt = engine::Time::deltaTime();
  // By index: a release may summon or cast, but never files skills on this unit.
  for (size_t i = 0; i < TimeSkills.size(); ++i) {
    TriggerTimeSkill& entry = TimeSkills[i];
    if (entry.stop) continue;
    if (entry.skillType != SkillType::Invisible || AdvancesStealthTimer()) entry.currentTime += dt;
    if (entry.currentTime >= entry.targetTime) FireTimeSkill(TimeSkills[i]);
  }
}

// A stealth timer runs only while the unit is idle or moving and its attack is ready, so time
// spent in other states does not count.
bool BattleRole::AdvancesStealthTimer() const {
  const BattleStateType state = CurrentStateType();
  return (state == BattleStateType::Idle || state == BattleStateType::Move) && AtkIntervalReady();
}

void BattleRole::FireTimeSkill(TriggerTimeSkill& entry) {
  switch (entry.skillType) {
    case SkillType::Power:
      // Arming kinds subtract the period instead of clearing the clock, which keeps the overshoot:
      // 3.02 against a period of 3 leaves 0.02 for the next round.
      entry.currentTime -= entry.targetTime;
      AddPowerSkillId(entry.skillId, entry.skillLv);
      return;
    case SkillType::Grab:
      entry.currentTime -= entry.targetTime;
      AddGrabSkill(entry.skillId, entry.skillLv);
      return;
    case SkillType::Invisible:
      entry.currentTime -= entry.targetTime;
      // A stealth timer stands still while its stealth is armed; ClearInvisibleSkills starts it
      // again.
      entry.stop = true;
      AddInvisibleSkill(entry.skillId, entry.skillLv);
      return;
    case SkillType::Blink:
      entry.currentTime -= entry.targetTime;
      AddBlinkSkill(entry.skillId, entry.skillLv);
      return;
    default:
      break;
  }
  if (!_battle) return;
  // The id is copied out because entry refers into TimeSkills and may no longer be valid once the
  // release has run.
  const int skillId = entry.skillId;
  const SkillReleaseResult result =
      _battle->ReleaseSkill(engine::RefTo(this), skillId, entry.skillLv, true, true, 100);
  // A failed release stays due and is tried again next frame. The entry is looked up again: the
  // release ran rules that may have changed the list.
  if (!result.releaseSuccess) return;
  // Released skills start again from 0 and drop the overshoot, because a release that stayed due
  // may be far past its period.
  if (TriggerTimeSkill* fired = FindEntry(TimeSkills, skillId)) fired->currentTime = 0;
}

// ---- armed skills ----

void BattleRole::AddPowerSkillId(int skillId, int lv) {
  Arm(PowerSkills, skillId, lv);
}

void BattleRole::AddInvisibleSkill(int skillId, int lv) {
  // Arming stealth does not pass through ReleaseSkill, so its banner is shown here.
  BattleView::Current().ShowSkill(*this, SkillManager::Instance().SkillName(skillId));
  Arm(InvisibleSkills, skillId, lv);
}

void BattleRole::AddBlinkSkill(int skillId, int lv) {
  Arm(BlinkSkills, skillId, lv);
}

void BattleRole::AddGrabSkill(int skillId, int lv) {
  Arm(GrabSkills, skillId, lv);
}

// Ends the armed stealths. Their timers are restarted before the list is emptied, because the list
// is what tells which timers were stopped.
void BattleRole::ClearInvisibleSkills() {
  for (const TriggerPassiveSkill& stealth : InvisibleSkills) {
    for (TriggerTimeSkill& entry : TimeSkills) {
      if (entry.skillId == stealth.skillId) entry.stop = false;
    }
  }
  InvisibleSkills.clear();
}

// Looks at armed power skills, not merely filed ones, so the answer changes as they are armed and
// removed.
bool BattleRole::IsJuhe() const {
  return std::any_of(PowerSkills.begin(), PowerSkills.end(), [](const TriggerPassiveSkill& entry) {
    const auto* power = SkillManager::Instance().DetailOf<PowerSkillDetail>(entry.skillId);
    return power && power->IsJuhe;
  });
}

// ---- grab and blink ----

void BattleRole::GrabUpdate() {
  // While the unit is under 封穴 its grabs stay armed and wait.
  if (GrabSkills.empty() || BuffValue(BuffType::封穴) > 0 || !_battle) return;
  const TargetCamp camp = IsMeihuo() ? TargetCamp::我方 : TargetCamp::敌方;
  for (size_t i = 0; i < GrabSkills.size(); ++i) {
    // Copied, not referenced: the release below may change GrabSkills while the id is still
    // needed.
    const TriggerPassiveSkill grab = GrabSkills[i];
    const GrabSkillParam* param = SkillManager::Instance().GetGrabSkillParam(grab.skillId, grab.skillLv);
    // The target is looked for before releasing, because a grab that finds nobody still reports
    // success and would be spent for nothing. A grab with no target in range stays armed, and the
    // next one is tried.
    if (!param || !_battle->FindOne(*this, param->Range, camp, true)) continue;
    _battle->ReleaseSkill(engine::RefTo(this), grab.skillId, grab.skillLv, true, true, 100);
    // The entry is found again by id, since its index may have shifted. It is removed whatever the
    // release returned, and one call spends at most one grab.
    if (TriggerPassiveSkill* used = FindEntry(GrabSkills, grab.skillId)) {
      GrabSkills.erase(GrabSkills.begin() + (used - GrabSkills.data()));
    }
    return;
  }
}

// A new grab replaces a pull already under way. pos is where the grabber stood and serves when the
// reference to it is empty.
void BattleRole::SetGrab(engine::Ref<BattleRole> battleRole, engine::Vector3 pos) {
  _grabData = GrabData{pos, battleRole};
}

void BattleRole::RefreshDisplacement() {
  if (!_grabData) return;
  const engine::Vector3 pos = Pos();
  engine::Vector3 to = _grabData->targetPos;
  float stopDistance = 0.1f;
  // With a grabber the pull follows its current position and stops at GrabRange; if that unit
  // disappears, the pull ends on the spot. With an empty reference the unit goes to the stored
  // point and stops within 0.1.
  if (_grabData->battleRole) {
    if (UnityUtils::IsDisappear(_grabData->battleRole, true)) {
      _grabData.reset();
      return;
    }
    to = _grabData->battleRole->Pos();
    stopDistance = Param::GrabRange;
  }
  if (UnityUtils::InRange(pos, to, stopDistance)) {
    _grabData.reset();
    return;
  }
  const engine::Vector3 offset = to - pos;
  const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
  // Never past the point: a long frame would otherwise swing the unit to and fro around it.
  const float step = std::min(engine::Time::deltaTime() * Param::GrabSpeed, distance);
  // A distance close to zero gives no direction, which avoids dividing by it.
  const engine::Vector3 direction =
      distance <= 0.00001f ? engine::Vector3{} : engine::Vector3{offset.x / distance, offset.y / distance, 0};
  // Movement is in the plane and z is written as 0. With 0.3 left and a frame allowance of 0.5,
  // the unit moves 0.3.
  owner().SetPosition({pos.x + direction.x * step, pos.y + direction.y * step, 0});
}

void BattleRole::Blink(engine::Vector3 pos) {
  owner().SetPosition(pos);
}

// ---- effects the unit owns ----

void BattleRole::AddBattleRoleAnimation(int skillId, engine::Ref<BattleAnimation> battleAnimation) {
  if (!battleAnimation) return;
  std::vector<engine::Ref<BattleAnimation>>& list = _battleRoleAnimations[skillId];
  // Effects that have ended are dropped here, so a unit that casts all battle keeps a short list.
  std::erase_if(list,
                [](const engine::Ref<BattleAnimation>& effect) { return !effect || effect->IsEnded(); });
  // The same effect is never listed twice, so clearing the skill asks the battle to remove it
  // once.
  if (std::find(list.begin(), list.end(), battleAnimation) == list.end()) list.push_back(battleAnimation);
}

void BattleRole::ClearBattleRoleAnimation(int skillId) {
  std::vector<engine::Ref<BattleAnimation>>* list = _battleRoleAnimations.Find(skillId);
  if (!list) return;
  // Taken out first: ending an effect runs no rule that registers, but the map must not be walked
  // while it changes.
  std::vector<engine::Ref<BattleAnimation>> effects = std::move(*list);
  // Erased before the battle is checked, so the entry goes even for a unit without a battle; its
  // effects are then only let go, not removed.
  _battleRoleAnimations.Erase(skillId);
  if (!_battle) return;
  for (const engine::Ref<BattleAnimation>& effect : effects) _battle->RemoveBattleAnimation(effect);
}

// Takes the first key anew each round instead of walking the map, because each clear erases an
// entry. The loop ends since ClearBattleRoleAnimation erases a key it finds on every path.
void BattleRole::ClearAllBattleRoleAnimations() {
  while (!_battleRoleAnimations.Empty()) ClearBattleRoleAnimation(_battleRoleAnimations.begin()->first);
}
