#include "data/RoleManager.h"

#include <algorithm>
#include <utility>

#include "data/FloatToInt.h"
#include "data/TableRows.h"
#include "foundation/Param.h"

namespace {

constexpr size_t kRoleCells = 30;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

::RoleData ReadRole(CsvReader& reader) {
  ::RoleData role;
  role.roleId = reader.Int(0);
  role.roleName = reader.String(1);
  role.gender = static_cast<Gender>(reader.Int(2));
  role.roleIcon = "Textures/Role/" + reader.String(3);
  role.rolePrefab = reader.String(4);
  role.menpaiId = reader.Int(5);
  role.talentId = reader.Int(6);
  role.atkType = static_cast<AtkType>(reader.Int(7));
  role.damageFrame = reader.Int(8);
  role.hp = reader.Int(9);
  role.atk = reader.Int(10);
  role.def = reader.Int(11);
  reader.Int(12);  // an unused column, still a number
  role.atkRange = reader.Int(13);
  role.speed = reader.Int(14);
  role.throwId = reader.Int(15);
  role.roleType = static_cast<RoleType>(reader.Int(16));
  role.zhaomuJinqian = reader.Int(17);
  role.xunlianItemId = reader.Int(18);
  role.liliangUp = reader.Hundredths(19);
  role.tipoUp = reader.Hundredths(20);
  role.shenfaUp = reader.Hundredths(21);
  role.skill1 = reader.Int(22);
  role.skill2 = reader.Int(23);
  role.skill3 = reader.Int(24);
  role.skill4 = reader.Int(25);
  role.hit = reader.Int(26);
  role.dodge = reader.Int(27);
  role.circle = reader.Int(28);
  role.circleDef = reader.Int(29);
  return role;
}

}  // namespace

bool RoleManager::Init() {
  CsvReader reader("Role");
  return Load(reader);
}

bool RoleManager::InitFromText(std::string_view text) {
  CsvReader reader("Role", SplitCsv(text));
  return Load(reader);
}

bool RoleManager::Load(CsvReader& reader) {
  std::unordered_map<int, ::RoleData> roles;
  std::unordered_map<int, std::vector<int>> skillFromRoles;
  while (reader.Next()) {
    if (!RequireCells(reader, kRoleCells)) break;
    ::RoleData role = ReadRole(reader);
    if (!reader.Ok() || !RequireNewId(reader, roles, role.roleId)) break;
    for (int skillId : {role.skill1, role.skill2, role.skill3, role.skill4}) {
      if (skillId > 0) skillFromRoles[skillId].push_back(role.roleId);
    }
    int id = role.roleId;
    roles.emplace(id, std::move(role));
  }
  bool ok = reader.Finish();
  if (ok) {
    _roleDatas = std::move(roles);
    _skillFromRoles = std::move(skillFromRoles);
  } else {
    _roleDatas.clear();
    _skillFromRoles.clear();
  }
  return ok;
}

const ::RoleData* RoleManager::RoleData(int roleId) const {
  auto found = _roleDatas.find(roleId);
  return found == _roleDatas.end() ? nullptr : &found->second;
}

const std::string& RoleManager::RoleName(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role ? role->roleName : EmptyText();
}

const std::string& RoleManager::RoleSprite(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role ? role->roleIcon : EmptyText();
}

const std::string& RoleManager::PrefabName(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role ? role->rolePrefab : EmptyText();
}

::AtkType RoleManager::AtkType(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role ? role->atkType : static_cast<::AtkType>(-1);
}

::Gender RoleManager::Gender(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role ? role->gender : static_cast<::Gender>(-1);
}

int RoleManager::MenpaiId(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role ? role->menpaiId : 0;
}

bool RoleManager::IsXiake(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role && role->roleType == RoleType::侠客;
}

bool RoleManager::IsYeshou(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  return role && role->menpaiId == Param::YeshouMenpaiId;
}

int RoleManager::ZhaomuJinqian(int roleId, int lv) const {
  const ::RoleData* role = RoleData(roleId);
  if (!role) return 0;
  return FloorToInt((static_cast<float>(lv) * 0.1f + 1.0f) * static_cast<float>(role->zhaomuJinqian));
}

int RoleManager::AtkInterval(::AtkType atkType) {
  switch (atkType) {
    case ::AtkType::拳掌:
      return 4;
    case ::AtkType::剑:
      return 5;
    case ::AtkType::刀:
      return 6;
    case ::AtkType::棍棒:
      return 8;
    case ::AtkType::暗器:
      return 20;
    case ::AtkType::奇门:
      return 4;
    case ::AtkType::医术:
      return 15;
  }
  return 10;
}

std::vector<float> RoleManager::AttrUp(int roleId) const {
  const ::RoleData* role = RoleData(roleId);
  if (!role) return {};
  return {role->liliangUp, role->tipoUp, role->shenfaUp};
}

const std::vector<int>& RoleManager::FromRoleIds(int skillId) const {
  static const std::vector<int> none;
  auto found = _skillFromRoles.find(skillId);
  return found == _skillFromRoles.end() ? none : found->second;
}

bool RoleManager::FromRoleId(int skillId, int roleId) const {
  const std::vector<int>& roles = FromRoleIds(skillId);
  return std::find(roles.begin(), roles.end(), roleId) != roles.end();
}
