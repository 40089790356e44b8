#pragma once

#include <cstdint>

// Quality of an item, lowest first; also indexes the quality colours.
enum class ItemLevel : int32_t { 普通 = 0, 高级 = 1, 稀有 = 2, 珍贵 = 3, 绝世 = 4, 传说 = 5 };
