#pragma once

#include <cstdint>

// Where a blow comes from: it decides which blows can miss and which steal life.
enum class AtkDamageSource : int32_t { 普通 = 0, 分裂 = 1, 溅射 = 2 };
