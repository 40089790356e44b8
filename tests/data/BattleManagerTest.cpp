#include <gtest/gtest.h>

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
  // Worked step by step in single precision, in the order of the rule: atk / ((2 def / atk + 2) def + atk).
  // 229 against 22.1 (22.1000004f): 44.2000008 / 229 = 0.193013102, + 2 = 2.19301319, x def = 48.4655914,
  // + 229 = 277.465576, r = 0.825327635, r x 229 = 189.000031, rounded up 190. The same formula as
  // atk / (atk + 2 def + 2 def² / atk) ends at exactly 189.0 and would give 189.
  EXPECT_EQ(BattleManager::DamageValue(229.0f, 22.1f), 190);
  // 155.5 against 256.1 (256.100006f): 3.29389071, 5.29389095, 1355.7655, 1511.2655, r = 0.102893896,
  // r x 155.5 = 16.0 exactly, so 16, where exact arithmetic (16.0000018) would round up to 17.
  EXPECT_EQ(BattleManager::DamageValue(155.5f, 256.1f), 16);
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
  EXPECT_FLOAT_EQ(BattleManager::LiliangToAtk(10), 26.0f);
  EXPECT_FLOAT_EQ(BattleManager::TipoToHp(3), 15.0f);
  EXPECT_FLOAT_EQ(BattleManager::TipoToDef(3), 3.0f);
  EXPECT_FLOAT_EQ(BattleManager::ShenfaToAtkSpeed(100), 0.2f);
  EXPECT_FLOAT_EQ(BattleManager::ShenfaToAtkInterval(100), 0.07f);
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
