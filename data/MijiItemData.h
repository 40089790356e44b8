#pragma once

#include <cstdint>

#include "data/ItemData.h"

// A martial-arts manual.
struct MijiItemData : ItemData {
  // The skill the manual teaches.
  int32_t SkillId = 0;
};
