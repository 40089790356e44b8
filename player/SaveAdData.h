#pragma once

#include <cstdint>

// Daily advertisement counters.
struct AdData {
  // Unix time (the game server's clock) of the last daily reset; 0 before the first.
  int32_t RefreshTime = 0;
  // Watches left today for each of the four advertisement gifts.
  int32_t AdTime1 = 0;
  int32_t AdTime2 = 0;
  int32_t AdTime3 = 0;
  int32_t AdTime4 = 0;
  // The built-in gift code has been redeemed.
  bool Libao1 = false;

  bool operator==(const AdData&) const = default;
};
