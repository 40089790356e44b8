#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LevelItemData.h"
#include "data/RewardData.h"
#include "data/YuanzhuData.h"

// One challenge dungeon. DungeonDesc and once have no column and stay empty and false.
struct DungeonData {
  int32_t DungeonId = 0;
  std::string DungeonName;
  std::string DungeonDesc;
  std::vector<int32_t> BuildIds;
  std::vector<int32_t> DuihuanIds;
  std::vector<LevelItemData> LevelItems;
  std::vector<RewardData> RewardDatas;
  std::vector<YuanzhuData> YuanzhuDatas;
  // Equipment level of the equipment its rewards create.
  int32_t level = 0;
  bool join = false;
  bool once = false;
};
