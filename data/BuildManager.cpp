#include "data/BuildManager.h"

#include <utility>

#include "data/TableRows.h"

namespace {

constexpr size_t kBuildCells = 6;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

bool BuildManager::Init() {
  CsvReader reader("Build");
  return LoadBuildDatas(reader);
}

bool BuildManager::InitFromText(std::string_view text) {
  CsvReader reader("Build", SplitCsv(text));
  return LoadBuildDatas(reader);
}

bool BuildManager::LoadBuildDatas(CsvReader& reader) {
  std::unordered_map<int, BuildData> builds;
  std::unordered_map<int, int> roleToBuild;
  while (reader.Next()) {
    if (!RequireCells(reader, kBuildCells)) break;
    BuildData build;
    build.buildId = reader.Int(0);
    if (!reader.Ok() || !RequireNewId(reader, builds, build.buildId)) break;
    build.buildName = reader.String(1);
    build.roleId = reader.Int(2);
    build.jinqian = reader.Int(3);
    build.yuanbao = reader.Int(4);
    build.zhaomuJinqian = reader.Int(5);
    if (!reader.Ok()) break;
    roleToBuild.try_emplace(build.roleId, build.buildId);
    builds.emplace(build.buildId, std::move(build));
  }
  bool loaded = reader.Finish();
  _buildDatas = loaded ? std::move(builds) : std::unordered_map<int, BuildData>{};
  _roleToBuild = loaded ? std::move(roleToBuild) : std::unordered_map<int, int>{};
  return loaded;
}

const BuildData* BuildManager::GetBuildData(int buildId) const {
  auto found = _buildDatas.find(buildId);
  return found == _buildDatas.end() ? nullptr : &found->second;
}

int BuildManager::BuildToRoleId(int buildId) const {
  const BuildData* build = GetBuildData(buildId);
  return build ? build->roleId : 0;
}

int BuildManager::RoleToBuildId(int roleId) const {
  auto found = _roleToBuild.find(roleId);
  return found == _roleToBuild.end() ? 0 : found->second;
}

const std::string& BuildManager::BuildName(int buildId) const {
  const BuildData* build = GetBuildData(buildId);
  return build ? build->buildName : EmptyText();
}

int BuildManager::BuildPrice(int buildId) const {
  const BuildData* build = GetBuildData(buildId);
  return build ? build->jinqian : 0;
}
