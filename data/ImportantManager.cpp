#include "data/ImportantManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "data/EnumNames.h"
#include "data/ItemManager.h"
#include "data/PlayerHoldings.h"
#include "data/TableRows.h"
#include "engine/Log.h"
#include "foundation/UnityUtils.h"

namespace {

constexpr size_t kImportantCells = 12;

// The shortest decimal text that reads back as the same float ("1.5", "2", "100000", never "1e+05").
std::string ShortestText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// One decimal, a tie rounded away from zero ("0.25" gives "0.3").
std::string OneDecimalText(float value) {
  // A float times ten is exact in double, so the tie test sees the float's own value.
  auto tenths = static_cast<int64_t>(std::round(static_cast<double>(value) * 10.0));
  int64_t magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  return text + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

}  // namespace

bool ImportantManager::Init() {
  CsvReader reader("Important");
  return LoadImportants(reader);
}

bool ImportantManager::InitFromText(std::string_view text) {
  CsvReader reader("Important", SplitCsv(text));
  return LoadImportants(reader);
}

std::vector<::ImportantData>* ImportantManager::TrackList(ImportantLevelType importantLevelType) {
  return const_cast<std::vector<::ImportantData>*>(std::as_const(*this).TrackList(importantLevelType));
}

const std::vector<::ImportantData>* ImportantManager::TrackList(ImportantLevelType importantLevelType) const {
  switch (importantLevelType) {
    case ImportantLevelType::基地生命:
      return &_importantHpList;
    case ImportantLevelType::基地防御:
      return &_importantDefList;
    case ImportantLevelType::训练等级:
      return &_xunlianLevelList;
    case ImportantLevelType::部队数量:
      return &_buduiCountList;
    case ImportantLevelType::部队生命:
      return &_buduiHpList;
    case ImportantLevelType::部队攻击:
      return &_buduiAtkList;
    case ImportantLevelType::部队防御:
      return &_buduiDefList;
    case ImportantLevelType::部队攻速:
      return &_buduiAtkSpeedList;
  }
  return nullptr;
}

bool ImportantManager::LoadImportants(CsvReader& reader) {
  for (auto* list : {&_importantHpList, &_importantDefList, &_xunlianLevelList, &_buduiCountList,
                     &_buduiHpList, &_buduiAtkList, &_buduiDefList, &_buduiAtkSpeedList}) {
    list->clear();
  }
  std::unordered_set<int> ids;
  while (reader.Next()) {
    if (!RequireCells(reader, kImportantCells)) break;
    ::ImportantData row;
    row.ImportantId = reader.Int(0);
    if (!reader.Ok() || !RequireNewId(reader, ids, row.ImportantId)) break;
    row.UnlockLevel = reader.Int(1);
    row.ImportantLevelType = static_cast<ImportantLevelType>(reader.Int(2));
    row.ImportantValue = reader.Hundredths(3);
    row.Jinqian = reader.Int(4);
    row.Yuanbao = reader.Int(5);
    row.ItemId1 = reader.Int(6);
    row.ItemCount1 = reader.Int(7);
    row.ItemId2 = reader.Int(8);
    row.ItemCount2 = reader.Int(9);
    row.ItemId3 = reader.Int(10);
    row.ItemCount3 = reader.Int(11);
    if (!reader.Ok()) break;
    ids.insert(row.ImportantId);
    // A row of a track the game does not have is dropped.
    if (std::vector<::ImportantData>* list = TrackList(row.ImportantLevelType)) list->push_back(row);
  }
  if (reader.Finish()) return true;
  for (auto* list : {&_importantHpList, &_importantDefList, &_xunlianLevelList, &_buduiCountList,
                     &_buduiHpList, &_buduiAtkList, &_buduiDefList, &_buduiAtkSpeedList}) {
    list->clear();
  }
  return false;
}

const ::ImportantData* ImportantManager::ImportantData(ImportantLevelType importantLevelType,
                                                       int level) const {
  const std::vector<::ImportantData>* list = TrackList(importantLevelType);
  if (!list || level < 0 || level >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(level)];
}

float ImportantManager::AccumulateValue(ImportantLevelType importantLevelType, int level) const {
  const std::vector<::ImportantData>* list = TrackList(importantLevelType);
  if (!list || level < 1) return 0.0f;
  // A saved level beyond the table (rows removed by an update) keeps every bonus the table still has.
  size_t last = std::min(static_cast<size_t>(level), list->size() - (list->empty() ? 0 : 1));
  float sum = 0.0f;
  for (size_t row = 1; row <= last; ++row) sum += (*list)[row].ImportantValue;
  return sum;
}

std::string ImportantManager::ImportantAttrText(ImportantLevelType importantLevelType, float value) {
  switch (importantLevelType) {
    case ImportantLevelType::部队生命:
      return "单位血量 " + ShortestText(value) + "/级";
    case ImportantLevelType::部队攻击:
      return "单位攻击 " + OneDecimalText(value) + "/级";
    case ImportantLevelType::部队防御:
      return "单位防御  + " + OneDecimalText(value) + "/级";
    case ImportantLevelType::部队攻速:
      return "单位攻速 + " + OneDecimalText(value) + "%/级";
    default:
      return std::string(EnumName(importantLevelType)) + " + " + ShortestText(value);
  }
}

std::string ImportantManager::ImportantConsumeText(const ::ImportantData& importantData) const {
  engine::Log("base upgrade " + std::to_string(importantData.ImportantId) + " costs " +
              std::to_string(importantData.Jinqian) + " jinqian");
  std::vector<std::string> lines;
  if (importantData.Jinqian > 0) {
    lines.push_back("金钱：" + UnityUtils::CountShow(PlayerHoldings::HeldJinqian(), importantData.Jinqian));
  }
  const std::pair<int, int> costs[] = {{importantData.ItemId1, importantData.ItemCount1},
                                       {importantData.ItemId2, importantData.ItemCount2},
                                       {importantData.ItemId3, importantData.ItemCount3}};
  for (auto [itemId, count] : costs) {
    if (itemId <= 0 || count <= 0) continue;
    lines.push_back(ItemManager::Instance().ItemName(itemId) + "：" +
                    UnityUtils::CountShow(PlayerHoldings::HeldItemCount(itemId), count));
  }
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += lines[i];
  }
  return text;
}
