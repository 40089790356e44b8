#include "data/JianghuManager.h"

#include <utility>

#include "data/TableRows.h"

namespace {

constexpr size_t kJianghuCells = 5;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

bool JianghuManager::Init() {
  CsvReader reader("Jianghu");
  return LoadJianghus(reader);
}

bool JianghuManager::InitFromText(std::string_view text) {
  CsvReader reader("Jianghu", SplitCsv(text));
  return LoadJianghus(reader);
}

bool JianghuManager::LoadJianghus(CsvReader& reader) {
  std::vector<JianghuData> jianghus;
  std::unordered_map<int, size_t> index;
  while (reader.Next()) {
    if (!RequireCells(reader, kJianghuCells)) break;
    JianghuData jianghu;
    jianghu.jianghuId = reader.Int(0);
    if (!reader.Ok() || !RequireNewId(reader, index, jianghu.jianghuId)) break;
    jianghu.jianghuName = reader.String(1);
    jianghu.level = reader.Int(2);
    jianghu.jianghuDesc = reader.String(3);
    jianghu.dungeonId = reader.Int(4);
    if (!reader.Ok()) break;
    index.emplace(jianghu.jianghuId, jianghus.size());
    jianghus.push_back(std::move(jianghu));
  }
  bool loaded = reader.Finish();
  _jianghuDatas = loaded ? std::move(jianghus) : std::vector<JianghuData>{};
  _jianghuIndex = loaded ? std::move(index) : std::unordered_map<int, size_t>{};
  return loaded;
}

const JianghuData* JianghuManager::GetJianghuData(int jianghuId) const {
  auto found = _jianghuIndex.find(jianghuId);
  return found == _jianghuIndex.end() ? nullptr : &_jianghuDatas[found->second];
}

const std::string& JianghuManager::JianghuName(int itemId) const {
  const JianghuData* jianghu = GetJianghuData(itemId);
  return jianghu ? jianghu->jianghuName : EmptyText();
}

int JianghuManager::DungeonId(int jianghuId) const {
  const JianghuData* jianghu = GetJianghuData(jianghuId);
  return jianghu ? jianghu->dungeonId : 0;
}

std::vector<int> JianghuManager::JianghuIds() const {
  std::vector<int> ids;
  ids.reserve(_jianghuDatas.size());
  for (const JianghuData& jianghu : _jianghuDatas) ids.push_back(jianghu.jianghuId);
  return ids;
}

bool JianghuManager::IsLock(int jianghuId, int level) const {
  const JianghuData* jianghu = GetJianghuData(jianghuId);
  return jianghu && level < jianghu->level;
}
