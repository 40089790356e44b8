#pragma once

#include <cstdint>
#include <string>

// A challenge region: opens once main-line level `level` is cleared and is fought on a dungeon's
// spawn list.
struct JianghuData {
  int32_t jianghuId = 0;
  std::string jianghuName;
  int32_t level = 0;
  std::string jianghuDesc;
  int32_t dungeonId = 0;
};
