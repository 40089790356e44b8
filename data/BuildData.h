#pragma once

#include <cstdint>
#include <string>

// A building: once built it lets the player recruit one troop type.
struct BuildData {
  int32_t buildId = 0;
  std::string buildName;
  // The troop role the building provides.
  int32_t roleId = 0;
  int32_t jinqian = 0;
  // Loaded, never charged.
  int32_t yuanbao = 0;
  int32_t zhaomuJinqian = 0;
};
