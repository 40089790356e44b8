#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/BuildData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The buildings ("Build"), each unlocking one troop type.
class BuildManager : public Singleton<BuildManager> {
 public:
  // Loads "Datas/Build"; false (and logged) on a malformed row, which leaves the manager empty.
  bool Init();
  // The same from table text (header line first).
  bool InitFromText(std::string_view text);

  // Null for an unknown id.
  const BuildData* GetBuildData(int buildId) const;
  // 0 for an unknown id.
  int BuildToRoleId(int buildId) const;
  // The first building (in table order) that provides the role; 0 when none does.
  int RoleToBuildId(int roleId) const;
  const std::string& BuildName(int buildId) const;
  int BuildPrice(int buildId) const;

 private:
  bool LoadBuildDatas(CsvReader& reader);

  std::unordered_map<int, BuildData> _buildDatas;
  std::unordered_map<int, int> _roleToBuild;
};
