#pragma once

#include <climits>
#include <cmath>

// Float to int for game values: NaN gives 0 and out-of-range values saturate, where a bare cast
// would be undefined.
inline int SaturatingInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

inline int CeilToInt(float value) {
  return SaturatingInt(std::ceil(value));
}
inline int FloorToInt(float value) {
  return SaturatingInt(std::floor(value));
}
