#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LevelItemData.h"
#include "data/RewardData.h"
#include "data/YuanzhuData.h"

// One main-line level (a defence battle), numbered from 1.
struct LevelData {
  int32_t LevelId = 0;
  std::string LevelName;
  std::string levelDesc;
  // Building unlocked by a win; 0 or less for none.
  int32_t buildId = 0;
  std::vector<LevelItemData> LevelItems;
  std::vector<RewardData> RewardDatas;
  std::vector<YuanzhuData> YuanzhuDatas;
  // After a win the reinforcements not yet owned join as heroes.
  bool join = false;
  // Exchanges unlocked by a win.
  std::vector<int32_t> DuihuanIds;
};
