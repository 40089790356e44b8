#include "data/MenpaiManager.h"

#include <utility>

#include "data/TableRows.h"

bool MenpaiManager::Init() {
  CsvReader reader("Menpai");
  return Load(reader);
}

bool MenpaiManager::InitFromText(std::string_view text) {
  CsvReader reader("Menpai", SplitCsv(text));
  return Load(reader);
}

bool MenpaiManager::Load(CsvReader& reader) {
  std::unordered_map<int, MenpaiData> menpais;
  while (reader.Next()) {
    if (!RequireCells(reader, 2)) break;
    MenpaiData menpai;
    menpai.MenpaiId = reader.Int(0);
    menpai.MenpaiName = reader.String(1);
    if (!reader.Ok() || !RequireNewId(reader, menpais, menpai.MenpaiId)) break;
    int id = menpai.MenpaiId;
    menpais.emplace(id, std::move(menpai));
  }
  bool ok = reader.Finish();
  _menpaiDatas = ok ? std::move(menpais) : std::unordered_map<int, MenpaiData>{};
  return ok;
}

const std::string& MenpaiManager::MenpaiName(int menpaiId) const {
  static const std::string none = "无门派";
  auto found = _menpaiDatas.find(menpaiId);
  return found == _menpaiDatas.end() ? none : found->second.MenpaiName;
}
