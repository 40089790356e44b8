#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "engine/Random.h"
#include "foundation/UnityUtils.h"

namespace {

// Scripts the game's random stream for one test.
class ScriptedRolls : public ::testing::Test {
 protected:
  void Push(std::initializer_list<int> values) {
    for (int value : values) random_.PushInt(value);
  }
  engine::ScriptedRandom random_;
  engine::ScopedRandomOverride override_{random_};
};

struct RateCase {
  int rate;
  std::vector<int> draws;
  bool expected;
};

TEST_F(ScriptedRolls, IsInRateIntBounds) {
  const RateCase cases[] = {
      {0, {}, false},  {-5, {}, false},  {100, {}, true},   {250, {}, true},    {1, {1}, true},
      {1, {2}, false}, {50, {50}, true}, {50, {51}, false}, {99, {100}, false},
  };
  for (const RateCase& c : cases) {
    for (int draw : c.draws) random_.PushInt(draw);
    EXPECT_EQ(UnityUtils::IsInRate(c.rate), c.expected) << "rate " << c.rate;
    EXPECT_TRUE(random_.Exhausted()) << "rate " << c.rate << " drew a different number of times";
  }
}

TEST_F(ScriptedRolls, IsInRatePerMilleAndPerTenThousand) {
  EXPECT_FALSE(UnityUtils::IsInRate1000(0));
  EXPECT_TRUE(UnityUtils::IsInRate1000(1000));
  Push({7});
  EXPECT_TRUE(UnityUtils::IsInRate1000(7));
  Push({8});
  EXPECT_FALSE(UnityUtils::IsInRate1000(7));
  EXPECT_FALSE(UnityUtils::IsInRate10000(0));
  EXPECT_TRUE(UnityUtils::IsInRate10000(10000));
  Push({9999});
  EXPECT_TRUE(UnityUtils::IsInRate10000(9999));
  Push({10000});
  EXPECT_FALSE(UnityUtils::IsInRate10000(9999));
  EXPECT_TRUE(random_.Exhausted());
}

struct FractionCase {
  float rate;
  int draw;
  bool expected;
};

TEST_F(ScriptedRolls, IsInRateFraction) {
  const FractionCase cases[] = {
      {0.5f, 50, true},
      {0.5f, 51, false},
      {0.0f, 1, false},
      {0.009f, 1, false},
      {1.0f, 100, true},
      {1e30f, 100, true},
      {-1e30f, 1, false},
      {std::numeric_limits<float>::quiet_NaN(), 1, false},
      {std::numeric_limits<float>::infinity(), 100, true},
  };
  for (const FractionCase& c : cases) {
    random_.PushInt(c.draw);
    EXPECT_EQ(UnityUtils::IsInRate(c.rate), c.expected) << "rate " << c.rate;
    while (!random_.Exhausted()) random_.Range(0, 1);
  }
}

TEST(Rolls, IsInRateOneHitsAboutOnceInAHundred) {
  engine::Random random(12345);
  engine::ScopedRandomOverride override(random);
  int hits = 0;
  for (int i = 0; i < 20000; ++i) hits += UnityUtils::IsInRate(1) ? 1 : 0;
  EXPECT_GT(hits, 120);
  EXPECT_LT(hits, 280);
}

TEST(Rolls, RangeOfEqualBoundsIsThatValue) {
  for (int i = 0; i < 100; ++i) EXPECT_EQ(UnityUtils::Range(3, 3), 3);
}

TEST(Rolls, IntRangeIncludesBothEnds) {
  engine::Random random(7);
  engine::ScopedRandomOverride override(random);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert(UnityUtils::Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST_F(ScriptedRolls, IntRangeReachesIntMaxWithoutOverflow) {
  Push({INT_MAX - 1});
  EXPECT_EQ(UnityUtils::Range(0, INT_MAX), INT_MAX);
  Push({INT_MIN});
  EXPECT_EQ(UnityUtils::Range(0, INT_MAX), 0);
}

TEST(Rolls, FloatRangeGivesTenthsBetweenTheBounds) {
  engine::Random random(99);
  engine::ScopedRandomOverride override(random);
  std::set<int> tenths;
  for (int i = 0; i < 2000; ++i) {
    float value = UnityUtils::Range(1.0f, 2.0f);
    ASSERT_GE(value, 1.0f);
    ASSERT_LE(value, 2.0f);
    float scaled = value * 10.0f;
    ASSERT_NEAR(scaled, std::round(scaled), 1e-4f);
    tenths.insert(static_cast<int>(std::lround(scaled)));
  }
  EXPECT_EQ(tenths.size(), 11u);
  EXPECT_EQ(*tenths.begin(), 10);
  EXPECT_EQ(*tenths.rbegin(), 20);
}

TEST(Rolls, FloatRangeOfHugeOrInvalidBoundsIsDefined) {
  float huge = UnityUtils::Range(0.0f, 1e30f);
  EXPECT_GE(huge, 0.0f);
  EXPECT_EQ(UnityUtils::Range(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.0f);
}

struct QualityCase {
  std::vector<int> draws;
  ItemLevel expected;
};

TEST_F(ScriptedRolls, ItemLevelRollFollowsItsThresholds) {
  const QualityCase cases[] = {
      {{3}, ItemLevel::传说},
      {{4, 5}, ItemLevel::绝世},
      {{4, 6, 10}, ItemLevel::珍贵},
      {{4, 6, 11, 81}, ItemLevel::稀有},
      {{1000, 1000, 100, 80}, ItemLevel::高级},
      {{4, 6, 11, 51}, ItemLevel::高级},
      {{4, 6, 11, 50}, ItemLevel::普通},
      {{4, 6, 11, 1}, ItemLevel::普通},
  };
  for (const QualityCase& c : cases) {
    for (int draw : c.draws) random_.PushInt(draw);
    EXPECT_EQ(UnityUtils::GetItemLevel(), c.expected) << "first draw " << c.draws.front();
    EXPECT_TRUE(random_.Exhausted());
  }
}

TEST_F(ScriptedRolls, RandomStrDrawsFromLettersAndDigits) {
  Push({0, 25, 26, 35});
  EXPECT_EQ(UnityUtils::CreateRandomStr(4), "AZ09");
  EXPECT_EQ(UnityUtils::CreateRandomStr(0), "");
  EXPECT_EQ(UnityUtils::CreateRandomStr(-3), "");
}

TEST_F(ScriptedRolls, MultipleNumberRedrawsDuplicates) {
  Push({2, 2, 0});
  EXPECT_EQ(UnityUtils::GetMultipleNumber(2, 5), (std::vector<int>{2, 0}));
  EXPECT_TRUE(random_.Exhausted());
}

TEST(Rolls, MultipleNumberClampsCountToTotal) {
  std::vector<int> numbers = UnityUtils::GetMultipleNumber(10, 4);
  EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(numbers.size(), 4u);
  EXPECT_TRUE(UnityUtils::GetMultipleNumber(0, 4).empty());
  EXPECT_TRUE(UnityUtils::GetMultipleNumber(-1, 4).empty());
  EXPECT_TRUE(UnityUtils::GetMultipleNumber(3, 0).empty());
}

TEST_F(ScriptedRolls, RandomPointStaysInTheSquareAtZeroDepth) {
  random_.PushFloat(0.0f);
  random_.PushFloat(1.0f);
  engine::Vector3 point = UnityUtils::RandomPoint({1.0f, 2.0f, 5.0f}, 0.5f);
  EXPECT_FLOAT_EQ(point.x, 0.5f);
  EXPECT_FLOAT_EQ(point.y, 2.5f);
  EXPECT_EQ(point.z, 0.0f);
}

}  // namespace
