#include "data/LevelManager.h"

#include <utility>

#include "data/ItemManager.h"
#include "data/PackedCells.h"
#include "data/TableRows.h"
#include "foundation/Param.h"

namespace {

constexpr size_t kLevelCells = 9;
constexpr size_t kDungeonCells = 9;
constexpr size_t kLevelItemFields = 28;
constexpr size_t kYuanzhuFields = 14;
constexpr size_t kRewardEntryFields = 3;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

template <class T>
const std::vector<T>& EmptyList() {
  static const std::vector<T> empty;
  return empty;
}

LevelItemData ReadLevelItem(CsvReader& reader, size_t cell, const std::vector<std::string_view>& f) {
  auto integer = [&](size_t i) { return reader.ParseInt(f[i], cell); };
  auto hundredths = [&](size_t i) { return static_cast<float>(integer(i)) / 100.0f; };
  LevelItemData item;
  item.Minute = integer(0);
  item.Second = integer(1);
  item.Interval = hundredths(2);
  item.RoleId = integer(3);
  item.Hp = integer(4);
  item.Atk = integer(5);
  item.Def = integer(6);
  item.AtkSpeed = integer(7);
  item.Speed = integer(8);
  item.Hit = integer(9);
  item.Dodge = integer(10);
  item.Circle = integer(11);
  item.CircleDef = integer(12);
  item.Count = integer(13);
  item.IsBoss = integer(14) == 1;
  item.Exp = hundredths(15);
  item.Jinqian = hundredths(16);
  item.skillId1 = integer(17);
  item.skillId2 = integer(18);
  item.skillId3 = integer(19);
  item.skillId4 = integer(20);
  item.skilllv1 = integer(21);
  item.skilllv2 = integer(22);
  item.skilllv3 = integer(23);
  item.skilllv4 = integer(24);
  item.CirclePower = integer(25);
  item.CirclePowerDef = integer(26);
  item.AtkInvertal = reader.ParseFloat(f[27], cell) / 100.0f;
  return item;
}

YuanzhuData ReadYuanzhu(CsvReader& reader, size_t cell, const std::vector<std::string_view>& f) {
  auto integer = [&](size_t i) { return reader.ParseInt(f[i], cell); };
  YuanzhuData yuanzhu;
  yuanzhu.RoleId = integer(0);
  yuanzhu.Hp = integer(1);
  yuanzhu.Atk = integer(2);
  yuanzhu.Def = integer(3);
  yuanzhu.AtkSpeed = integer(4);
  yuanzhu.Speed = integer(5);
  yuanzhu.Hit = integer(6);
  yuanzhu.Dodge = integer(7);
  yuanzhu.Circle = integer(8);
  yuanzhu.CircleDef = integer(9);
  yuanzhu.SkillId1 = integer(10);
  yuanzhu.SkillId2 = integer(11);
  yuanzhu.SkillId3 = integer(12);
  yuanzhu.SkillId4 = integer(13);
  return yuanzhu;
}

// "rate!entry$entry", each entry "ItemId&Count&Rate"; an empty ItemId reads as 0.
RewardData ReadRewardGroup(CsvReader& reader, size_t cell, std::string_view group) {
  RewardData reward;
  if (group.empty()) return reward;
  std::vector<std::string_view> parts;
  if (!SplitPackedFields(reader, cell, group, '!', 2, parts)) return reward;
  reward.rate = reader.ParseInt(parts[0], cell);
  for (std::string_view entry : SplitParts(parts[1], '$')) {
    std::vector<std::string_view> fields;
    if (!SplitPackedFields(reader, cell, entry, '&', kRewardEntryFields, fields)) return reward;
    RewardItemData item;
    item.ItemId = fields[0].empty() ? 0 : reader.ParseInt(fields[0], cell);
    item.Count = reader.ParseInt(fields[1], cell);
    item.Rate = reader.ParseInt(fields[2], cell);
    if (!reader.Ok()) return reward;
    reward.RewardItemDatas.push_back(item);
  }
  return reward;
}

}  // namespace

bool LevelManager::Init() {
  CsvReader levels("Level");
  CsvReader dungeons("Dungeon");
  return Load(levels, dungeons);
}

bool LevelManager::InitFromText(std::string_view levelText, std::string_view dungeonText) {
  CsvReader levels("Level", SplitCsv(levelText));
  CsvReader dungeons("Dungeon", SplitCsv(dungeonText));
  return Load(levels, dungeons);
}

bool LevelManager::Load(CsvReader& levels, CsvReader& dungeons) {
  std::unordered_map<int, ::LevelData> levelDatas;
  std::unordered_map<int, ::DungeonData> dungeonDatas;
  bool loaded = LoadLevelDatas(levels, levelDatas) && LoadDungeonDatas(dungeons, dungeonDatas);
  _levelDatas = loaded ? std::move(levelDatas) : std::unordered_map<int, ::LevelData>{};
  _dungeonDatas = loaded ? std::move(dungeonDatas) : std::unordered_map<int, ::DungeonData>{};
  LoadBattleLevelExperiences();
  return loaded;
}

bool LevelManager::LoadLevelDatas(CsvReader& reader, std::unordered_map<int, ::LevelData>& levels) {
  while (reader.Next()) {
    if (!RequireCells(reader, kLevelCells)) break;
    ::LevelData level;
    level.LevelId = reader.Int(0);
    if (!reader.Ok() || !RequireNewId(reader, levels, level.LevelId)) break;
    level.LevelName = reader.String(1);
    level.levelDesc = reader.String(2);
    level.buildId = reader.Int(3);
    level.LevelItems = EncodeLevelItems(reader, 4);
    level.RewardDatas = EncodeRewardItems(reader, 5);
    level.YuanzhuDatas = EncodeYuanzhuItems(reader, 6);
    level.join = reader.Bool(7);
    level.DuihuanIds = PackedIntList(reader, 8, '#');
    if (!reader.Ok()) break;
    levels.emplace(level.LevelId, std::move(level));
  }
  return reader.Finish();
}

bool LevelManager::LoadDungeonDatas(CsvReader& reader, std::unordered_map<int, ::DungeonData>& dungeons) {
  while (reader.Next()) {
    if (!RequireCells(reader, kDungeonCells)) break;
    ::DungeonData dungeon;
    dungeon.DungeonId = reader.Int(0);
    if (!reader.Ok() || !RequireNewId(reader, dungeons, dungeon.DungeonId)) break;
    dungeon.DungeonName = reader.String(1);
    dungeon.BuildIds = PackedIntList(reader, 2, '#');
    dungeon.DuihuanIds = PackedIntList(reader, 3, '#');
    dungeon.LevelItems = EncodeLevelItems(reader, 4);
    dungeon.RewardDatas = EncodeRewardItems(reader, 5);
    dungeon.YuanzhuDatas = EncodeYuanzhuItems(reader, 6);
    dungeon.level = reader.Int(7);
    dungeon.join = reader.Bool(8);
    if (!reader.Ok()) break;
    dungeons.emplace(dungeon.DungeonId, std::move(dungeon));
  }
  return reader.Finish();
}

void LevelManager::LoadBattleLevelExperiences() {
  _battleLevelExperiences = {2, 5, 10, 20, 30, 40, 50, 60, 80, 100, 150, 200};
}

std::vector<LevelItemData> LevelManager::EncodeLevelItems(CsvReader& reader, size_t cell) {
  std::vector<LevelItemData> items;
  std::string_view text = PackedCellText(reader, cell);
  if (!reader.Ok() || text.empty()) return items;
  for (std::string_view entry : SplitParts(text, '#')) {
    std::vector<std::string_view> fields;
    if (!SplitPackedFields(reader, cell, entry, '^', kLevelItemFields, fields)) return {};
    items.push_back(ReadLevelItem(reader, cell, fields));
    if (!reader.Ok()) return {};
  }
  return items;
}

std::vector<RewardData> LevelManager::EncodeRewardItems(CsvReader& reader, size_t cell) {
  std::vector<RewardData> groups;
  std::string_view text = PackedCellText(reader, cell);
  if (!reader.Ok() || text.empty()) return groups;
  for (std::string_view group : SplitParts(text, '@')) {
    groups.push_back(ReadRewardGroup(reader, cell, group));
    if (!reader.Ok()) return {};
  }
  return groups;
}

std::vector<YuanzhuData> LevelManager::EncodeYuanzhuItems(CsvReader& reader, size_t cell) {
  std::vector<YuanzhuData> yuanzhus;
  std::string_view text = PackedCellText(reader, cell);
  if (!reader.Ok() || text.empty()) return yuanzhus;
  for (std::string_view entry : SplitParts(text, '@')) {
    std::vector<std::string_view> fields;
    if (!SplitPackedFields(reader, cell, entry, '!', kYuanzhuFields, fields)) return {};
    yuanzhus.push_back(ReadYuanzhu(reader, cell, fields));
    if (!reader.Ok()) return {};
  }
  return yuanzhus;
}

const ::LevelData* LevelManager::LevelData(int levelId) const {
  auto found = _levelDatas.find(levelId);
  return found == _levelDatas.end() ? nullptr : &found->second;
}

const ::DungeonData* LevelManager::DungeonData(int dungeonId) const {
  auto found = _dungeonDatas.find(dungeonId);
  return found == _dungeonDatas.end() ? nullptr : &found->second;
}

const std::vector<LevelItemData>& LevelManager::LevelItemDatas(int levelId) const {
  const ::LevelData* level = LevelData(levelId);
  return level ? level->LevelItems : EmptyList<LevelItemData>();
}

const std::vector<LevelItemData>& LevelManager::DungeonItemDatas(int dungeonId) const {
  const ::DungeonData* dungeon = DungeonData(dungeonId);
  return dungeon ? dungeon->LevelItems : EmptyList<LevelItemData>();
}

const std::string& LevelManager::DungeonName(int dungeonId) const {
  const ::DungeonData* dungeon = DungeonData(dungeonId);
  return dungeon ? dungeon->DungeonName : EmptyText();
}

int LevelManager::GetExperience(int index) const {
  if (index < 0 || index >= static_cast<int>(_battleLevelExperiences.size())) return Param::Infinity;
  return _battleLevelExperiences[static_cast<size_t>(index)];
}

const std::vector<RewardData>& LevelManager::GetRewardDatas(int levelId, LevelItemType levelItemType) const {
  switch (levelItemType) {
    case LevelItemType::关卡: {
      const ::LevelData* level = LevelData(levelId);
      return level ? level->RewardDatas : EmptyList<RewardData>();
    }
    case LevelItemType::江湖: {
      const ::DungeonData* dungeon = DungeonData(levelId);
      return dungeon ? dungeon->RewardDatas : EmptyList<RewardData>();
    }
  }
  return EmptyList<RewardData>();
}

int LevelManager::Level(LevelItemType levelItemType, int levelId) const {
  if (levelItemType == LevelItemType::江湖) {
    const ::DungeonData* dungeon = DungeonData(levelId);
    return dungeon ? dungeon->level : 0;
  }
  const ::LevelData* level = LevelData(levelId);
  return level ? level->LevelId : 0;
}

bool LevelManager::IsOnly(int levelId, LevelItemType levelItemType) const {
  if (levelItemType != LevelItemType::江湖) return false;
  const ::DungeonData* dungeon = DungeonData(levelId);
  return dungeon && dungeon->once;
}

std::string LevelManager::RewardTexts(LevelItemType levelItemType, int levelId) const {
  return RewardTexts(GetRewardDatas(levelId, levelItemType));
}

std::string LevelManager::RewardTexts(const std::vector<RewardData>& rewardDatas) {
  const ItemManager& items = ItemManager::Instance();
  std::string text;
  bool first = true;
  for (const RewardData& group : rewardDatas) {
    for (const RewardItemData& entry : group.RewardItemDatas) {
      // An entry naming no item would only leave an empty name between two separators.
      if (!items.HasItem(entry.ItemId)) continue;
      if (!first) text += "、";
      text += items.ItemName(entry.ItemId);
      first = false;
    }
  }
  return text;
}
