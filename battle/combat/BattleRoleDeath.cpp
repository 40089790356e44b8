// The unit's side of death, rebirth, recall, summons and take-over.
#include <algorithm>

#include "battle/combat/CallData.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "engine/GameObject.h"
#include "foundation/Param.h"

using engine::Ref;

void BattleRole::InheritCall(const CallData& callData) {
  const Ref<BattleRole> caster = callData.battleRole;
  if (callData.isFenshen && caster) {
    // The passive totals are rebuilt at the clone's next skill refresh.
    ClearSkills();
    for (const auto& [skillId, skillLv] : caster->Skills()) AddSkill(skillId, skillLv, false);
    if ((_camp == Camp::我方 && caster->RoleType() == BattleRoleType::援兵) || _camp == Camp::敌方) {
      _ignoreAttrAddition = true;
      _baseHp = caster->_baseHp;
      _maxHp = caster->_maxHp;
      _atk = caster->_atk;
      _def = caster->_def;
      _speed = caster->_speed;
      _atkSpeed = caster->_atkSpeed;
      _hit = caster->_hit;
      _dodge = caster->_dodge;
      _circle = caster->_circle;
      _circleDef = caster->_circleDef;
    }
  }
  _inherit = callData.inheritValue;
  _fromSkillId = callData.skillId;
  _fromBattleRole = caster;
  _durationTime = callData.durationTime;
  _hp = MaxHp();
  if (caster) caster->AddCallBattleRoles(callData.skillId, engine::RefTo(this));
}

void BattleRole::AddCallBattleRoles(int skillId, Ref<BattleRole> battleRole) {
  std::vector<Ref<BattleRole>>& list = _callBattleRoles[skillId];
  if (std::find(list.begin(), list.end(), battleRole) == list.end()) list.push_back(battleRole);
}

int BattleRole::RemoveCallBattleRoles(int skillId, Ref<BattleRole> battleRole) {
  std::vector<Ref<BattleRole>>* list = _callBattleRoles.Find(skillId);
  if (!list) return 0;
  // Summons already destroyed go too, so the list counts only summons that still exist.
  const size_t removed = std::erase_if(
      *list, [&battleRole](const Ref<BattleRole>& summon) { return !summon || summon == battleRole; });
  if (list->empty()) _callBattleRoles.Erase(skillId);
  return static_cast<int>(removed);
}

void BattleRole::RetireCallBattleRole(int skillId, Ref<BattleRole> battleRole) {
  // Each summon that leaves the list, destroyed ones included, keeps counting.
  const int removed = RemoveCallBattleRoles(skillId, battleRole);
  if (removed > 0) _retiredCalls[skillId] += removed;
}

int BattleRole::CallCount(int skillId) const {
  const std::vector<Ref<BattleRole>>* list = _callBattleRoles.Find(skillId);
  const int* retired = _retiredCalls.Find(skillId);
  return (list ? static_cast<int>(list->size()) : 0) + (retired ? *retired : 0);
}

void BattleRole::Reborn(engine::Vector3 pos) {
  _hatedBattleRole = nullptr;
  _grabData.reset();
  ResetLifeCounters();
  _binsiTime = static_cast<float>(PassiveValue(PassiveType::血战));
  // Empowered attacks armed before the fall are lost.
  PowerSkills.clear();
  ClearInvisibleSkills();
  _hp = MaxHp();
  if (!_hpItem) _hpItem = BattleView::Current().GetHpItem();
  _hpBarShown = {};
  owner().SetPosition(pos);
  ClearBuffs();
  if (battleFsm) battleFsm->ChangeActionState(BattleStateType::Idle);
  owner().SetActive(true);
}

void BattleRole::Zhaohui() {
  if (_camp != Camp::敌方) _hp = 0;
}

void BattleRole::AddManipulateBattleRole(Ref<BattleRole> battleRole) {
  _manipulateList.push_back(battleRole);
}

void BattleRole::RemoveManipulateBattleRole(Ref<BattleRole> battleRole) {
  const auto it = std::find(_manipulateList.begin(), _manipulateList.end(), battleRole);
  if (it != _manipulateList.end()) _manipulateList.erase(it);
}

void BattleRole::Manipuldate(::Camp camp) {
  _camp = camp;
  _hp = MaxHp();
  if (battleFsm) battleFsm->ChangeActionState(BattleStateType::Idle);
  // The take-over lasts until the unit dies again; it also makes the unit count as a puppet.
  AddBuff({BuffType::操纵, 100, static_cast<float>(Param::Infinity), 0});
}

void BattleRole::RecoverManipulate() {
  _camp = Camp::我方;
  _manipulateBattleRole = nullptr;
}
