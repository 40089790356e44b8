#pragma once

#include <cstdint>
#include <string>

// One row of the Menpai table: a sect.
struct MenpaiData {
  int32_t MenpaiId = 0;
  std::string MenpaiName;
};
