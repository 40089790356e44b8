#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "data/FloatToInt.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Conversion {
  const char* name;
  float value;
  int truncated;
  int ceiling;
  int floor;
};

TEST(FloatToIntTest, NaNGivesZeroAndOutOfRangeValuesTakeTheNearestBound) {
  const Conversion cases[] = {
      {"zero", 0.0f, 0, 0, 0},
      {"positive fraction", 1.25f, 1, 2, 1},
      {"negative fraction", -1.25f, -1, -1, -2},
      {"whole number", 7.0f, 7, 7, 7},
      {"NaN", kNaN, 0, 0, 0},
      {"infinity", kInfinity, INT_MAX, INT_MAX, INT_MAX},
      {"minus infinity", -kInfinity, INT_MIN, INT_MIN, INT_MIN},
      // The largest float below 2^31 still fits.
      {"largest in range", 2147483520.0f, 2147483520, 2147483520, 2147483520},
      {"2^31", 2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
      {"-2^31 is the bound itself", -2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
      {"far above", 3.0e9f, INT_MAX, INT_MAX, INT_MAX},
      {"far below", -3.0e9f, INT_MIN, INT_MIN, INT_MIN},
      {"float maximum", std::numeric_limits<float>::max(), INT_MAX, INT_MAX, INT_MAX},
      {"float lowest", std::numeric_limits<float>::lowest(), INT_MIN, INT_MIN, INT_MIN},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(SaturatingInt(c.value), c.truncated) << c.name;
    EXPECT_EQ(CeilToInt(c.value), c.ceiling) << c.name;
    EXPECT_EQ(FloorToInt(c.value), c.floor) << c.name;
  }
}

}  // namespace
