/*
 * Numbers the five action states; BattleFsm indexes its state array with these values, so they
 * must stay 0 to 4.
 */
#pragma once

#include <cstdint>

enum class BattleStateType : int32_t { Idle = 0, Move = 1, Atk = 2, Dead = 3, Treatment = 4 };
