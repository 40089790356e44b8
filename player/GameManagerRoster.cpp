// GameManager: heroes, formation, troops, buildings and exchanges.
#include <algorithm>
#include <climits>

#include "data/BuildManager.h"
#include "data/DuihuanManager.h"
#include "data/ExperienceManager.h"
#include "data/ItemManager.h"
#include "data/RoleManager.h"
#include "engine/Log.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"
#include "player/PlayerFeedback.h"

namespace {

bool Contains(const std::vector<int32_t>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AppendUnlessPresent(std::vector<int32_t>& ids, int id) {
  if (!Contains(ids, id)) ids.push_back(id);
}

int FormationKey(const std::array<int32_t, 5>& slots, int roleId) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == roleId) return 5 - static_cast<int>(i);
  }
  return -1;
}

template <class Step>
std::shared_ptr<Role> Neighbour(const std::vector<std::shared_ptr<Role>>& list, const Role* role, Step step) {
  if (list.empty()) return nullptr;
  auto found =
      std::find_if(list.begin(), list.end(), [role](const auto& entry) { return entry.get() == role; });
  if (found == list.end()) return list.front();
  const auto index = static_cast<size_t>(found - list.begin());
  return list[step(index, list.size())];
}

}  // namespace

std::vector<std::shared_ptr<Role>> GameManager::RoleList(EquipWindowSortType sortType) const {
  std::vector<std::shared_ptr<Role>> list;
  if (!_save) return list;
  if (_save->player) list.push_back(_save->player);
  for (const auto& role : _save->roles) {
    if (role) list.push_back(role);
  }
  switch (sortType) {
    case EquipWindowSortType::默认排序:
      break;
    case EquipWindowSortType::阵容优先:
      std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) {
        return FormationKey(_save->battleRoleIds, a->roleId) > FormationKey(_save->battleRoleIds, b->roleId);
      });
      break;
    case EquipWindowSortType::等级优先:
      // Equal levels keep their list order.
      std::stable_sort(list.begin(), list.end(),
                       [](const auto& a, const auto& b) { return a->roleLevel > b->roleLevel; });
      break;
  }
  return list;
}

std::shared_ptr<Role> GameManager::NextRole(const Role* role) const {
  if (!_save) return nullptr;
  return Neighbour(RoleList(_save->setting.equipWindowSortType), role,
                   [](size_t i, size_t n) { return (i + 1) % n; });
}

std::shared_ptr<Role> GameManager::PreRole(const Role* role) const {
  if (!_save) return nullptr;
  return Neighbour(RoleList(_save->setting.equipWindowSortType), role,
                   [](size_t i, size_t n) { return (i + n - 1) % n; });
}

std::shared_ptr<Role> GameManager::GetRole(int roleId) const {
  if (!_save) return nullptr;
  if (IsPlayer(roleId)) return _save->player;
  for (const auto& role : _save->roles) {
    if (role && role->roleId == roleId) return role;
  }
  return nullptr;
}

bool GameManager::HaveXiake(int roleId) const {
  if (!_save) return false;
  return std::any_of(_save->roles.begin(), _save->roles.end(),
                     [roleId](const auto& role) { return role && role->roleId == roleId; });
}

void GameManager::AddXiake(int roleId) {
  if (!_save || HaveXiake(roleId) || !RoleManager::Instance().IsXiake(roleId)) return;
  _save->roles.push_back(std::make_shared<Role>(HeroManager::CreateRole(roleId)));
  auto empty = std::find(_save->battleRoleIds.begin(), _save->battleRoleIds.end(), 0);
  if (empty != _save->battleRoleIds.end()) *empty = roleId;
}

void GameManager::SetPlayerRoleId(AtkType atkType) {
  if (!_save || !_save->player) return;
  const int newId = PlayerRoleId(atkType);
  if (newId == 0) return;
  for (int32_t& slot : _save->battleRoleIds) {
    if (slot == _save->player->roleId) slot = newId;
  }
  _save->player->roleId = newId;
}

void GameManager::GetExperienceLevel(Role& role, int exp) const {
  const ExperienceManager& experience = ExperienceManager::Instance();
  if (role.roleLevel >= experience.MaxLevel()) return;
  role.experience = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(role.experience) + exp, INT_MIN, INT_MAX));
  const int need = experience.ExperienceValue(role.roleLevel);
  if (role.experience >= need) {
    role.roleLevel += 1;
    role.experience -= need;
    role.point += 1;
  }
}

void GameManager::LevelUp(Role& role) {
  role.roleLevel += 1;
  role.point += 1;
}

void GameManager::ResetPoint(Role& role) {
  role.liliang = 0;
  role.tipo = 0;
  role.shenfa = 0;
  role.point = role.roleLevel;
}

std::vector<std::shared_ptr<EquipItem>> GameManager::HeroEquipItems() const {
  std::vector<std::shared_ptr<EquipItem>> pieces;
  if (!_save) return pieces;
  auto wear = [&pieces](const Role& role) {
    for (const auto* slot : {&role.wuqi, &role.fangju, &role.xiezi, &role.shipin1, &role.shipin2}) {
      if (*slot) pieces.push_back(*slot);
    }
  };
  if (_save->player) wear(*_save->player);
  for (const auto& role : _save->roles) {
    if (role) wear(*role);
  }
  return pieces;
}

int GameManager::WuqiItemLevelPre(int roleId) const {
  std::shared_ptr<Role> role = GetRole(roleId);
  if (!role || !role->wuqi) return 0;
  return 5 * static_cast<int>(role->wuqi->itemLevel) + 5;
}

std::array<int, 5> GameManager::GetSkillIds(const Role& role) const {
  const RoleSkillIds ids = HeroManager::RoleSkillIds(role.roleId);
  return {ids.skillId1, ids.skillId2, ids.skillId3, ids.skillId4, ids.skillId5};
}

void GameManager::SetZhenrong(int i, int roleId) {
  if (!_save || i < 0 || i >= static_cast<int>(_save->battleRoleIds.size())) return;
  if (roleId > 0) std::replace(_save->battleRoleIds.begin(), _save->battleRoleIds.end(), roleId, 0);
  _save->battleRoleIds[static_cast<size_t>(i)] = roleId;
}

bool GameManager::InZhenrong(int roleId) const {
  if (!_save) return false;
  return std::find(_save->battleRoleIds.begin(), _save->battleRoleIds.end(), roleId) !=
         _save->battleRoleIds.end();
}

std::shared_ptr<Budui> GameManager::FindBudui(int roleId) const {
  if (!_save) return nullptr;
  for (const auto& budui : _save->buduis) {
    if (budui && budui->roleId == roleId) return budui;
  }
  return nullptr;
}

bool GameManager::HaveBudui(int roleId) const {
  return FindBudui(roleId) != nullptr;
}

int GameManager::BuduiLevel(int roleId) const {
  std::shared_ptr<Budui> budui = FindBudui(roleId);
  return budui ? budui->lv : 0;
}

void GameManager::AddBudui(int roleId) {
  if (!_save || RoleManager::Instance().IsXiake(roleId) || HaveBudui(roleId)) return;
  _save->buduis.push_back(std::make_shared<Budui>(Budui{roleId, 1, true}));
}

void GameManager::BuduiLevelUp(int roleId) {
  std::shared_ptr<Budui> budui = FindBudui(roleId);
  if (!budui) return;
  const int lv = budui->lv;
  const ExperienceManager& experience = ExperienceManager::Instance();
  const int item = ItemManager::XunlianItemId(roleId, lv);
  if (item > 0) AddItem(item, -experience.XunlianItemCount(lv));
  AddJinqian(-static_cast<int64_t>(experience.XunlianJinqian(lv)));
  budui->lv = lv + 1;
}

void GameManager::SwitchAutoBudui(const Budui& budui) {
  if (std::shared_ptr<Budui> owned = FindBudui(budui.roleId)) owned->autoZhaomu = !owned->autoZhaomu;
}

void GameManager::AddUnlockBuildId(int buildId) {
  if (_save) AppendUnlessPresent(_save->unlockBuildIds, buildId);
}

bool GameManager::UnlockBuild(int buildId) const {
  return _save && Contains(_save->unlockBuildIds, buildId);
}

bool GameManager::IsBuilt(int buildId) const {
  return _save && Contains(_save->builtIds, buildId);
}

std::vector<int> GameManager::BuildIds() const {
  std::vector<int> ids;
  if (!_save) return ids;
  for (int id : _save->unlockBuildIds) {
    if (!IsBuilt(id)) ids.push_back(id);
  }
  return ids;
}

void GameManager::Build(int buildId) {
  if (!_save || IsBuilt(buildId)) return;
  const BuildData* build = BuildManager::Instance().GetBuildData(buildId);
  if (!build) {
    engine::LogWarning("build: no building " + std::to_string(buildId));
    return;
  }
  if (_save->jinqian < build->jinqian) {
    PlayerFeedback::Current().Prompt("金钱不足");
    return;
  }
  AddJinqian(-static_cast<int64_t>(build->jinqian));
  Built(buildId);
  PlayerFeedback::Current().Prompt(build->buildName + " 扩建成功");
}

void GameManager::Built(int buildId) {
  if (!_save || IsBuilt(buildId)) return;
  _save->builtIds.push_back(buildId);
  // A new troop entry even when one of that role is owned already.
  _save->buduis.push_back(
      std::make_shared<Budui>(Budui{BuildManager::Instance().BuildToRoleId(buildId), 1, true}));
}

void GameManager::AddDuihuanId(int duihuanId) {
  if (_save) AppendUnlessPresent(_save->unlockDuihuanIds, duihuanId);
}

std::vector<int> GameManager::DuihuanIds(DuihuanType duihuanType) const {
  const DuihuanManager& duihuans = DuihuanManager::Instance();
  std::vector<int> ids = duihuans.DefaultDuihuanIds(duihuanType);
  if (!_save) return ids;
  for (int id : _save->unlockDuihuanIds) {
    const DuihuanData* data = duihuans.GetDuihuanData(id);
    if (data && data->duihuanType == duihuanType) ids.push_back(id);
  }
  return ids;
}

std::vector<int> GameManager::XunfaDuihuanIds() const {
  std::vector<int> ids;
  if (!_save) return ids;
  const DuihuanManager& duihuans = DuihuanManager::Instance();
  const BuildManager& builds = BuildManager::Instance();
  for (int id : _save->unlockDuihuanIds) {
    const DuihuanData* data = duihuans.GetDuihuanData(id);
    if (!data) continue;
    if (data->duihuanType == DuihuanType::侠客 && !HaveXiake(data->createId)) {
      ids.push_back(id);
    } else if (data->duihuanType == DuihuanType::部队 && !UnlockBuild(data->createId) &&
               !IsBuilt(data->createId) && !HaveBudui(builds.BuildToRoleId(data->createId))) {
      ids.push_back(id);
    }
  }
  return ids;
}
