#include <gtest/gtest.h>

#include "foundation/UnityUtils.h"

namespace {

struct AngleCase {
  engine::Vector3 from;
  engine::Vector3 to;
  float degrees;
};

TEST(Geometry, VectorRotationAngle) {
  const AngleCase cases[] = {
      {{0, 0, 0}, {0, 1, 0}, 90},    {{0, 0, 0}, {0, -1, 0}, 270}, {{0, 0, 0}, {1, 0, 0}, 0},
      {{0, 0, 0}, {-1, 0, 0}, 180},  {{0, 0, 0}, {0, 0, 0}, 180},  {{0, 0, 0}, {1, 1, 0}, 45},
      {{0, 0, 0}, {-1, -1, 0}, 225}, {{1, 1, 0}, {1, 2, 0}, 90},   {{0, 0, 0}, {0, 0, 3}, 180},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(UnityUtils::VectorRotationAngle(c.from, c.to), c.degrees, 1e-3f)
        << "to (" << c.to.x << ", " << c.to.y << ")";
  }
}

TEST(Geometry, InRangeIncludesTheBoundary) {
  EXPECT_TRUE(UnityUtils::InRange(engine::Vector3{0, 0, 0}, engine::Vector3{1, 0, 0}, 1.0f));
  EXPECT_FALSE(UnityUtils::InRange(engine::Vector3{0, 0, 0}, engine::Vector3{1, 0, 0}, 0.99f));
  EXPECT_FALSE(UnityUtils::InRange(engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 2}, 1.5f));
  EXPECT_TRUE(UnityUtils::InRange(engine::Vector2{0, 0}, engine::Vector2{0.6f, 0.8f}, 1.0f));
  EXPECT_FALSE(UnityUtils::InRange(engine::Vector2{0, 0}, engine::Vector2{0.6f, 0.81f}, 1.0f));
}

struct BezierCase {
  float t;
  engine::Vector3 expected;
};

TEST(Geometry, BezierClampsT) {
  const engine::Vector2 a{0, 0}, b{1, 2}, c{2, 0};
  const BezierCase cases[] = {
      {-1, {0, 0, 0}}, {0, {0, 0, 0}}, {0.5f, {1, 1, 0}}, {1, {2, 0, 0}}, {2, {2, 0, 0}},
  };
  for (const BezierCase& k : cases) {
    engine::Vector3 p = UnityUtils::Bezier(k.t, a, b, c);
    EXPECT_FLOAT_EQ(p.x, k.expected.x) << k.t;
    EXPECT_FLOAT_EQ(p.y, k.expected.y) << k.t;
    EXPECT_EQ(p.z, 0.0f) << k.t;
  }
}

}  // namespace
