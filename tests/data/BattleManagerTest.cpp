#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/BattleManager.h"

namespace {

struct DamageCase {
  float atk;
  float def;
  int damage;
};

TEST(BattleManager, DamageValueExamples) {
  const DamageCase cases[] = {
      {100, 0, 100}, {100, 100, 20}, {100, 50, 40}, {100, -50, 200}, {1, 0, 1}, {10, 3, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BattleManager::DamageValue(c.atk, c.def), c.damage) << c.atk << " vs " << c.def;
  }
}

TEST(BattleManager, DamageValueFollowsTheFloatOrder) {
  // Rounded up from the same single-precision steps.
  const float atk = 37.0f, def = 11.0f;
  float r = atk / ((2.0f * def / atk + 2.0f) * def + atk);
  EXPECT_EQ(BattleManager::DamageValue(atk, def), static_cast<int>(std::ceil(r * atk)));
}

TEST(BattleManager, DamageValueOfNoOrNegativeAttackIsZero) {
  EXPECT_EQ(BattleManager::DamageValue(0, 0), 0);
  EXPECT_EQ(BattleManager::DamageValue(0, 50), 0);
  EXPECT_EQ(BattleManager::DamageValue(-100, 0), 0);
  EXPECT_EQ(BattleManager::DamageValue(-100, -50), 0);
  EXPECT_EQ(BattleManager::DamageValue(std::numeric_limits<float>::quiet_NaN(), 10), 0);
}

TEST(BattleManager, DamageValueOfHugeValuesStaysInRange) {
  EXPECT_EQ(BattleManager::DamageValue(100, 1e30f), 0);
  EXPECT_EQ(BattleManager::DamageValue(3e9f, 0), std::numeric_limits<int>::max());
}

TEST(BattleManager, TreatmentValueRoundsUp) {
  EXPECT_EQ(BattleManager::TreatmentValue(10), 9);
  EXPECT_EQ(BattleManager::TreatmentValue(20), 17);
  EXPECT_EQ(BattleManager::TreatmentValue(0), 0);
}

TEST(BattleManager, HitChance) {
  EXPECT_EQ(BattleManager::Hit(100, 0), 100);
  EXPECT_EQ(BattleManager::Hit(0, 0), 0);
  EXPECT_EQ(BattleManager::Hit(100, 100), 47);
  EXPECT_EQ(BattleManager::Hit(0, 100), 0);
}

TEST(BattleManager, NegativeRatingsCountAsZero) {
  // A dodge lowered below zero never makes a unit harder to hit, nor the chance exceed 100.
  EXPECT_EQ(BattleManager::Hit(100, -20), 100);
  EXPECT_EQ(BattleManager::Hit(100, -1000), 100);
  EXPECT_EQ(BattleManager::Hit(-50, 100), 0);
  EXPECT_EQ(BattleManager::Hit(-50, -50), 0);
  EXPECT_GE(BattleManager::Hit(100, -10), BattleManager::Hit(100, 0));
}

TEST(BattleManager, AttributeConversions) {
  EXPECT_FLOAT_EQ(BattleManager::LiliangToAtk(10), 10 * 2.6f);
  EXPECT_FLOAT_EQ(BattleManager::TipoToHp(3), 15.0f);
  EXPECT_FLOAT_EQ(BattleManager::TipoToDef(3), 3.0f);
  EXPECT_FLOAT_EQ(BattleManager::ShenfaToAtkSpeed(100), 100 * 0.002f);
  EXPECT_FLOAT_EQ(BattleManager::ShenfaToAtkInterval(100), 100 * 0.0007f);
}

TEST(BattleManager, Camps) {
  EXPECT_EQ(BattleManager::OppositeCamp(Camp::我方), Camp::敌方);
  EXPECT_EQ(BattleManager::OppositeCamp(Camp::敌方), Camp::我方);
  EXPECT_EQ(BattleManager::OppositeCamp(static_cast<Camp>(5)), Camp::敌方);
  EXPECT_TRUE(BattleManager::AbleAtk(false, Camp::我方, Camp::敌方));
  EXPECT_FALSE(BattleManager::AbleAtk(false, Camp::我方, Camp::我方));
  EXPECT_TRUE(BattleManager::AbleAtk(true, Camp::我方, Camp::我方));
  EXPECT_TRUE(BattleManager::AbleAtk(true, Camp::敌方, Camp::我方));
}

TEST(BattleManager, AttributeTexts) {
  EXPECT_EQ(BattleManager::LiliangDesc(), "攻击力 + 2.6");
  EXPECT_EQ(BattleManager::TipoDesc(), "生命 + 5.0,防御力 + 1.0");
  EXPECT_EQ(BattleManager::ShenfaDesc(), "攻击速度 + 0.2%,攻击间隔 - 0.7毫秒");
}

}  // namespace
