#include "data/DuihuanManager.h"

#include <utility>

#include "data/TableRows.h"

namespace {

constexpr size_t kDuihuanCells = 8;

}  // namespace

bool DuihuanManager::Init() {
  CsvReader reader("Duihuan");
  return LoadDuihuans(reader);
}

bool DuihuanManager::InitFromText(std::string_view text) {
  CsvReader reader("Duihuan", SplitCsv(text));
  return LoadDuihuans(reader);
}

bool DuihuanManager::LoadDuihuans(CsvReader& reader) {
  std::vector<DuihuanData> duihuans;
  std::unordered_map<int, size_t> index;
  while (reader.Next()) {
    if (!RequireCells(reader, kDuihuanCells)) break;
    DuihuanData duihuan;
    duihuan.duihuanId = reader.Int(0);
    if (!reader.Ok() || !RequireNewId(reader, index, duihuan.duihuanId)) break;
    duihuan.duihuanType = static_cast<DuihuanType>(reader.Int(1));
    duihuan.createId = reader.Int(2);
    duihuan.itemId = reader.Int(3);
    duihuan.itemCount = reader.Int(4);
    duihuan.jinqian = reader.Int(5);
    duihuan.yuanbao = reader.Int(6);
    duihuan.isDefault = reader.Bool(7);
    if (!reader.Ok()) break;
    index.emplace(duihuan.duihuanId, duihuans.size());
    duihuans.push_back(duihuan);
  }
  bool loaded = reader.Finish();
  _duihuanDatas = loaded ? std::move(duihuans) : std::vector<DuihuanData>{};
  _duihuanIndex = loaded ? std::move(index) : std::unordered_map<int, size_t>{};
  return loaded;
}

const DuihuanData* DuihuanManager::GetDuihuanData(int duihuanId) const {
  auto found = _duihuanIndex.find(duihuanId);
  return found == _duihuanIndex.end() ? nullptr : &_duihuanDatas[found->second];
}

int DuihuanManager::CreateId(int duihuanId) const {
  const DuihuanData* duihuan = GetDuihuanData(duihuanId);
  return duihuan ? duihuan->createId : 0;
}

std::vector<int> DuihuanManager::DefaultDuihuanIds(DuihuanType duihuanType) const {
  std::vector<int> ids;
  for (const DuihuanData& duihuan : _duihuanDatas) {
    if (duihuan.duihuanType == duihuanType && duihuan.isDefault) ids.push_back(duihuan.duihuanId);
  }
  return ids;
}
