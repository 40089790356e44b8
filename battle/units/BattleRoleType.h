#pragma once

#include <cstdint>

// Kind of battle unit. Wave bosses are 英雄; ordinary wave enemies and the base unit are 小兵.
enum class BattleRoleType : int32_t { 英雄 = 0, 召唤物 = 1, 小兵 = 2, 援兵 = 3 };

enum class BattleDirection : int32_t { Left = 0, Right = 1 };
