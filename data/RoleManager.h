#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/RoleData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The Role table. Queries that outside data can reach (saved games, server replies) answer an
// unknown id with the empty text, no row, 0 or false.
class RoleManager : public Singleton<RoleManager> {
 public:
  // Loads "Datas/Role"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  // Null for an unknown id.
  const ::RoleData* RoleData(int roleId) const;
  const std::string& RoleName(int roleId) const;
  // The portrait's picture path; empty for an unknown id.
  const std::string& RoleSprite(int roleId) const;
  const std::string& PrefabName(int roleId) const;
  // -1, which names no family, for an unknown id.
  ::AtkType AtkType(int roleId) const;
  // -1, which names no gender, for an unknown id.
  ::Gender Gender(int roleId) const;
  int MenpaiId(int roleId) const;
  bool IsXiake(int roleId) const;
  bool IsYeshou(int roleId) const;
  // Recruiting price at troop training level lv.
  int ZhaomuJinqian(int roleId, int lv) const;
  // Base attack interval of a weapon family in tenths of a second.
  static int AtkInterval(::AtkType atkType);
  // liliangUp, tipoUp, shenfaUp; empty for an unknown id.
  std::vector<float> AttrUp(int roleId) const;
  // Roles whose skill1-skill4 name the skill, in table order (twice for a role naming it twice).
  const std::vector<int>& FromRoleIds(int skillId) const;
  bool FromRoleId(int skillId, int roleId) const;

 private:
  bool Load(CsvReader& reader);

  std::unordered_map<int, ::RoleData> _roleDatas;
  std::unordered_map<int, std::vector<int>> _skillFromRoles;
};
