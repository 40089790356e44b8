#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// An exchange a merchant offers: pay itemCount of itemId and jinqian, receive createId (a role for
// 侠客, an item for 物品 and 秘籍, a building for 部队).
struct DuihuanData {
  int32_t duihuanId = 0;
  DuihuanType duihuanType{};
  int32_t createId = 0;
  // 0 or less: no item is paid.
  int32_t itemId = 0;
  int32_t itemCount = 0;
  int32_t jinqian = 0;
  // Loaded, never charged.
  int32_t yuanbao = 0;
  // Offered from the start, without a level unlocking it.
  bool isDefault = false;
};
