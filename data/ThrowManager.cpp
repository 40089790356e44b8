#include "data/ThrowManager.h"

#include <utility>

#include "data/TableRows.h"

bool ThrowManager::Init() {
  CsvReader reader("Throw");
  return Load(reader);
}

bool ThrowManager::InitFromText(std::string_view text) {
  CsvReader reader("Throw", SplitCsv(text));
  return Load(reader);
}

bool ThrowManager::Load(CsvReader& reader) {
  std::unordered_map<int, ::ThrowData> throws;
  while (reader.Next()) {
    if (!RequireCells(reader, 3)) break;
    ::ThrowData row;
    row.throwId = reader.Int(0);
    row.throwSprite = "Textures/Throw/" + reader.String(1);
    row.speed = reader.Hundredths(2);
    if (!reader.Ok() || !RequireNewId(reader, throws, row.throwId)) break;
    int id = row.throwId;
    throws.emplace(id, std::move(row));
  }
  bool ok = reader.Finish();
  _throwDatas = ok ? std::move(throws) : std::unordered_map<int, ::ThrowData>{};
  return ok;
}

const ::ThrowData* ThrowManager::ThrowData(int throwId) const {
  auto found = _throwDatas.find(throwId);
  return found == _throwDatas.end() ? nullptr : &found->second;
}
