/*
 * Fixes the numeric values for the kind of battle and its result.
 */
#pragma once

#include <cstdint>

enum class BattleType : int32_t { 正常 = 0, 挂机 = 1 };

enum class BattleResult : int32_t { Win = 0, Fail = 1 };
