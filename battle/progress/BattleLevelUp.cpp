/*
 * Turns kills into skill upgrades during a battle. KillEnemy counts each kill towards a threshold
 * and, once it is reached, draws up to three offers from the skills of the units on the field. An
 * offer is either picked at random or shown in a window while the battle is paused. Both ways end
 * in ChooseSkill, which stores the new level, refreshes the units holding the skill and lifts the
 * pause.
 */
#include <algorithm>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/LevelManager.h"
#include "data/SkillManager.h"
#include "engine/Random.h"
#include "player/GameManager.h"

namespace {

bool FromPool(BattleRoleType roleType) {
  return roleType == BattleRoleType::英雄 || roleType == BattleRoleType::援兵;
}

}  // namespace

// The battle level is the sum of all picked levels: one skill at 2 and another at 1 give level 3.
// It selects the kill threshold in KillEnemy.
int Battle::Level() const {
  int level = 0;
  for (const auto& [skillId, lv] : _chooseSkills) level += lv;
  return level;
}

int Battle::ChosenLevel(int skillId) const {
  const int* lv = _chooseSkills.Find(skillId);
  return lv ? *lv : 0;
}

bool Battle::AutoChoose() const {
  if (_battleType == BattleType::挂机) return true;
  const Save* save = GameManager::Instance().Save();
  return save && save->setting.autoLevelUp;
}

// _experience is the kill counter behind the progress bar and grows by 1 per kill; _getExperience
// and _getJinqian collect the rewards paid out when the battle ends.
void Battle::KillEnemy(float getExperience, float getJinqian) {
  ++_experience;
  _getExperience += getExperience;
  _getJinqian += getJinqian;
  const int threshold = LevelManager::Instance().GetExperience(Level());
  if (_experience >= threshold) {
    // The threshold is spent even when no skill is left to offer, so the bar starts over either
    // way. With a threshold of 10, the tenth kill leaves 0.
    _experience -= threshold;
    const std::vector<::ChooseSkill> offers = GetChooseSkills();
    if (!offers.empty()) {
      if (AutoChoose()) {
        const int pick = engine::GameRandom().Range(0, static_cast<int>(offers.size()));
        ChooseSkillFunction(offers[static_cast<size_t>(pick)]);
      } else {
        BattleView::Current().ShowChooseSkill(offers, GetChoooseAllSkillIds().size() > 3);
        _isPause = true;
      }
    }
  }
  BattleView::Current().RefreshBattleExperience(static_cast<float>(_experience) /
                                                static_cast<float>(threshold));
}

std::vector<int> Battle::GetChoooseAllSkillIds() const {
  std::vector<int> pool;
  for (const engine::Ref<BattleRole>& unit : _actors) {
    if (!unit || !FromPool(unit->RoleType())) continue;
    for (const auto& [skillId, lv] : unit->Skills()) {
      // A skill stays in the pool while its chosen level is 0 to 2, so the last offer raises it to
      // 3. A skill held by two units is listed twice, which doubles its chance.
      if (skillId > 0 && ChosenLevel(skillId) <= 2) pool.push_back(skillId);
    }
  }
  return pool;
}

std::vector<::ChooseSkill> Battle::GetChooseSkills() {
  std::vector<int> pool = GetChoooseAllSkillIds();
  std::vector<::ChooseSkill> offers;
  while (!pool.empty() && offers.size() < 3) {
    const int index = engine::GameRandom().Range(0, static_cast<int>(pool.size()));
    const int skillId = pool[static_cast<size_t>(index)];
    // The first occurrence goes, so a skill held twice may still be offered twice.
    pool.erase(std::find(pool.begin(), pool.end(), skillId));
    offers.push_back({skillId, ChosenLevel(skillId) + 1});
  }
  return offers;
}

void Battle::ChooseSkillCallBack(std::string_view, const std::any& udata) {
  // Anything else leaves the window open and the battle paused, so the player can still pick.
  if (const auto* chooseSkill = std::any_cast<::ChooseSkill>(&udata)) ChooseSkillFunction(*chooseSkill);
}

void Battle::ChooseSkillFunction(const ::ChooseSkill& chooseSkill) {
  BattleView::Current().HideChooseSkill();
  ChooseSkill(chooseSkill);
  BattleView::Current().RefreshChooseSkill();
}

void Battle::ChooseSkill(const ::ChooseSkill& chooseSkill) {
  // Stored before the units refresh, so ChosenLevel already gives the new level. The units in turn
  // refresh before the halos, because RefreshHaloSkill reads the levels from their Skills().
  _chooseSkills[chooseSkill.skillId] = chooseSkill.lv;
  for (const engine::Ref<BattleRole>& unit : _actors) {
    if (unit && unit->Skills().Contains(chooseSkill.skillId)) unit->RefreshSkills();
  }
  const ::SkillData* skill = SkillManager::Instance().SkillData(chooseSkill.skillId);
  if (skill && skill->SkillType == SkillType::Halo) RefreshHaloSkill();
  _isPause = false;
}

void Battle::RefreshChooseSkillItems() {
  if (_battleResetTime <= 0) return;
  const std::vector<::ChooseSkill> offers = GetChooseSkills();
  if (offers.empty()) return;
  // A reset is used up only once there are new offers to show; an empty draw leaves the count as
  // it was.
  --_battleResetTime;
  BattleView::Current().ShowChooseSkill(offers, GetChoooseAllSkillIds().size() > 3);
  _isPause = true;
}

void Battle::ClearChooseSkill() {
  _heroIds.clear();
  _chooseSkills.Clear();
  _actorHalo.Clear();
  _enemyHalo.Clear();
}
