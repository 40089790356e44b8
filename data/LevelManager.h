#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/DungeonData.h"
#include "data/GameEnums.h"
#include "data/LevelData.h"
#include "data/LevelItemData.h"
#include "data/RewardData.h"
#include "data/YuanzhuData.h"
#include "foundation/CsvReader.h"
#include "foundation/Singleton.h"

// The main-line levels ("Level") and the challenge dungeons ("Dungeon"), with their spawn entries,
// reward groups and reinforcements, and the kill ladder that paces skill choices in a battle.
class LevelManager : public Singleton<LevelManager> {
 public:
  // Loads "Datas/Level" and "Datas/Dungeon"; false (and logged) on a malformed row, which leaves the
  // manager empty.
  bool Init();
  // The same from table texts (header line first).
  bool InitFromText(std::string_view levelText, std::string_view dungeonText);

  // Null for an unknown id.
  const ::LevelData* LevelData(int levelId) const;
  const ::DungeonData* DungeonData(int dungeonId) const;
  // Empty for an unknown id.
  const std::vector<LevelItemData>& LevelItemDatas(int levelId) const;
  const std::vector<LevelItemData>& DungeonItemDatas(int dungeonId) const;
  const std::string& DungeonName(int dungeonId) const;
  // Kills needed for the next skill choice once the chosen skills add up to index levels;
  // Param::Infinity past the ladder.
  int GetExperience(int index) const;
  const std::vector<RewardData>& GetRewardDatas(int levelId, LevelItemType levelItemType) const;
  int LevelCount() const { return static_cast<int>(_levelDatas.size()); }
  bool IsTheEnd(int level) const { return level >= LevelCount(); }
  bool OverEnd(int level) const { return LevelCount() < level; }
  // Equipment level of a battle's rewards; 0 for an unknown id.
  int Level(LevelItemType levelItemType, int levelId) const;
  bool IsOnly(int levelId, LevelItemType levelItemType) const;
  std::string RewardTexts(LevelItemType levelItemType, int levelId) const;
  // The reward line: every entry's item name, joined by "、".
  static std::string RewardTexts(const std::vector<RewardData>& rewardDatas);

  // Packed-cell decoders; a malformed entry fails the reader at `cell`.
  static std::vector<LevelItemData> EncodeLevelItems(CsvReader& reader, size_t cell);
  static std::vector<RewardData> EncodeRewardItems(CsvReader& reader, size_t cell);
  static std::vector<YuanzhuData> EncodeYuanzhuItems(CsvReader& reader, size_t cell);

 private:
  bool Load(CsvReader& levels, CsvReader& dungeons);
  bool LoadLevelDatas(CsvReader& reader, std::unordered_map<int, ::LevelData>& levels);
  bool LoadDungeonDatas(CsvReader& reader, std::unordered_map<int, ::DungeonData>& dungeons);
  void LoadBattleLevelExperiences();

  std::unordered_map<int, ::LevelData> _levelDatas;
  std::unordered_map<int, ::DungeonData> _dungeonDatas;
  std::vector<int> _battleLevelExperiences;
};
