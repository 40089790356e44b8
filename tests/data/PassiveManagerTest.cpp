#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "data/PassiveManager.h"
#include "data/SkillManager.h"
#include "engine/Random.h"

namespace {

PassiveType Kind(int value) {
  return static_cast<PassiveType>(value);
}

class PassiveTable : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(passives_.Init()); }
  PassiveManager passives_;
};

TEST_F(PassiveTable, RangesHoldTheEightyOneKindsAndNoOthers) {
  const std::set<int> withoutRange = {41,  42,  49,  50,  51,  52,  53,  78,  84,  85,  86,  87,  88,
                                      89,  90,  91,  92,  93,  96,  97,  99,  101, 102, 103, 105, 106,
                                      107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};
  int withRange = 0;
  for (int kind = 0; kind < kPassiveTypeCount; ++kind) {
    const PassiveRangeData* range = passives_.GetPassiveRangeData(Kind(kind));
    EXPECT_EQ(range == nullptr, withoutRange.contains(kind)) << kind;
    if (range) {
      ++withRange;
      EXPECT_EQ(range->PassiveType, Kind(kind));
    }
  }
  EXPECT_EQ(withRange, 81);
  EXPECT_EQ(passives_.GetPassiveRangeData(Kind(-1)), nullptr);
  EXPECT_EQ(passives_.GetPassiveRangeData(Kind(119)), nullptr);
}

TEST_F(PassiveTable, RangeValues) {
  struct Case {
    int kind, min, max;
  };
  const Case cases[] = {{0, 5, 1000}, {1, 1, 200},  {2, 1, 100},   {3, 5, 20},   {4, 1, 10},   {5, 1, 10},
                        {6, 5, 20},   {7, 1, 12},   {8, 1, 12},    {9, 1, 30},   {10, 1, 15},  {11, 1, 100},
                        {12, 1, 10},  {13, 1, 50},  {14, 1, 25},   {15, 1, 25},  {16, 5, 15},  {17, 1, 5},
                        {18, 10, 40}, {19, 10, 20}, {20, 10, 30},  {21, 10, 40}, {22, 10, 20}, {23, 10, 30},
                        {24, 10, 40}, {25, 10, 20}, {26, 1, 6},    {27, 1, 15},  {28, 1, 10},  {29, 1, 20},
                        {30, 10, 25}, {31, 5, 100}, {32, 1, 50},   {33, 1, 12},  {34, 1, 50},  {35, 1, 50},
                        {36, 1, 50},  {37, 1, 15},  {38, 1, 8},    {39, 1, 15},  {40, 5, 100}, {43, 10, 30},
                        {48, 10, 30}, {54, 1, 12},  {74, 1, 12},   {75, 5, 50},  {76, 10, 50}, {77, 1, 10},
                        {79, 1, 15},  {80, 1, 15},  {81, 1, 10},   {82, 1, 10},  {83, 1, 20},  {94, 10, 50},
                        {95, 10, 50}, {98, 5, 15},  {100, 10, 40}, {104, 1, 5}};
  for (const Case& c : cases) {
    const PassiveRangeData* range = passives_.GetPassiveRangeData(Kind(c.kind));
    ASSERT_NE(range, nullptr) << c.kind;
    EXPECT_EQ(range->MinValue, c.min) << c.kind;
    EXPECT_EQ(range->MaxValue, c.max) << c.kind;
  }
}

TEST_F(PassiveTable, RangeAtEquipmentLevel) {
  struct Case {
    int kind, level, lower, upper;
  };
  const Case cases[] = {
      {1, 1, 1, 1},      {1, 10, 1, 20},   {1, 15, 10, 30}, {1, 25, 30, 50}, {1, 85, 110, 170},
      {1, 95, 100, 190}, {1, 120, 1, 240}, {3, 2, 5, 1},    {2, 20, 5, 20},  {2, 21, 15, 21},
      {2, 31, 20, 31},   {2, 41, 25, 41},  {2, 51, 30, 51}, {2, 61, 35, 61}, {2, 71, 40, 71},
      {2, 80, 40, 80},   {2, 81, 55, 81},  {2, 90, 55, 90}, {2, 91, 50, 91}, {2, 100, 50, 100},
      {2, 101, 1, 101},  {0, 0, 5, 0},     {7, 37, 3, 5},
  };
  for (const Case& c : cases) {
    std::array<int, 2> range = passives_.GetPassiveRange(Kind(c.kind), c.level);
    EXPECT_EQ(range[0], c.lower) << c.kind << " at " << c.level;
    EXPECT_EQ(range[1], c.upper) << c.kind << " at " << c.level;
  }
}

TEST_F(PassiveTable, KindWithoutRangeGivesZeroes) {
  EXPECT_EQ(passives_.GetPassiveRange(PassiveType::触发技能, 50), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(passives_.CreatePassiveValue(PassiveType::触发技能, 3), 0);
}

TEST_F(PassiveTable, GemValueBoundsByGemLevel) {
  struct Case {
    int gemLevel, lower, upper;
  };
  const Case cases[] = {{1, 21, 41},   {2, 41, 61},   {3, 61, 81},   {4, 81, 101},  {5, 101, 121},
                        {6, 121, 141}, {7, 141, 161}, {8, 161, 181}, {9, 181, 200}, {0, 181, 200}};
  for (const Case& c : cases) {
    engine::ScriptedRandom random;
    engine::ScopedRandomOverride scoped(random);
    random.PushInt(INT_MIN);  // the lowest value of the roll
    random.PushInt(INT_MAX);  // the highest
    EXPECT_EQ(passives_.CreatePassiveValue(PassiveType::攻击力, c.gemLevel), c.lower) << c.gemLevel;
    EXPECT_EQ(passives_.CreatePassiveValue(PassiveType::攻击力, c.gemLevel), c.upper) << c.gemLevel;
  }
}

TEST_F(PassiveTable, PoolsInOrder) {
  const std::vector<int> normal = {1,  7,  6,  4,  5,  6,  13, 14, 15, 16, 25,
                                   30, 31, 32, 33, 34, 35, 36, 39, 40, 13, 98};
  auto values = [](const std::vector<PassiveType>& kinds) {
    std::vector<int> out;
    for (PassiveType kind : kinds) out.push_back(static_cast<int>(kind));
    return out;
  };
  std::vector<int> jinzhan = normal;
  jinzhan.insert(jinzhan.end(), {19, 20, 21, 22, 23, 24, 18});
  std::vector<int> yuancheng = normal;
  yuancheng.insert(yuancheng.end(), {19, 20, 21, 22, 23, 24, 17});
  EXPECT_EQ(values(PassiveManager::WuqiNormalPassiveTypes()), normal);
  EXPECT_EQ(values(PassiveManager::WuqiJinzhanPassiveTypes()), jinzhan);
  EXPECT_EQ(values(PassiveManager::WuqiYuanchengPassiveTypes()), yuancheng);
  EXPECT_EQ(values(PassiveManager::WuqiRecoverPassiveTypes()),
            (std::vector<int>{1, 7, 6, 4, 5, 6, 13, 14, 15, 30, 31, 34, 35, 36, 19, 20, 21, 22, 23, 24}));
  EXPECT_EQ(
      values(PassiveManager::FangjuPassiveTypes()),
      (std::vector<int>{0, 2, 8, 11, 12, 26, 27, 28, 29, 34, 35, 36, 37, 38, 43, 44, 45, 46, 47, 48, 94}));
  EXPECT_EQ(values(PassiveManager::XieziPassiveTypes()), (std::vector<int>{0, 2, 8, 3, 10, 34, 35, 36, 14}));
  std::vector<int> shipin = values(PassiveManager::ShipinPassiveTypes());
  ASSERT_EQ(shipin.size(), 80u);
  EXPECT_EQ(shipin[31], 31);
  EXPECT_EQ(shipin[32], 104);
  EXPECT_EQ(shipin[33], 32);
  EXPECT_EQ(shipin[42], 43);
  EXPECT_EQ(shipin[48], 54);
  EXPECT_EQ(shipin[72], 79);
  EXPECT_EQ(std::vector<int>(shipin.end() - 3, shipin.end()), (std::vector<int>{94, 98, 100}));
}

TEST_F(PassiveTable, EveryPoolMemberHasARange) {
  for (const auto& pool :
       {PassiveManager::WuqiNormalPassiveTypes(), PassiveManager::WuqiJinzhanPassiveTypes(),
        PassiveManager::WuqiYuanchengPassiveTypes(), PassiveManager::WuqiRecoverPassiveTypes(),
        PassiveManager::FangjuPassiveTypes(), PassiveManager::XieziPassiveTypes(),
        PassiveManager::ShipinPassiveTypes()}) {
    for (PassiveType kind : pool)
      EXPECT_NE(passives_.GetPassiveRangeData(kind), nullptr) << static_cast<int>(kind);
  }
}

TEST_F(PassiveTable, Texts) {
  struct Case {
    int kind, value;
    std::string text;
  };
  const Case cases[] = {
      {0, 300, "血量 + 300"},
      {1, -7, "攻击力 - 7"},
      {4, -5, "攻击间隔 - 0.5秒"},
      {4, 15, "攻击间隔 + 1.5秒"},
      {4, 0, "攻击间隔 + 0.0秒"},
      {5, -5, "攻击间隔 - 5%"},
      {15, 3, "暴击 + 3%"},
      {17, 2, "弹道分裂 + 2"},
      {26, -3, "受到伤害 - 3%"},
      {30, 12, "暴击伤害提高 + 12%"},
      {43, 20, "魅惑抗性 + 20"},
      {48, -4, "晕眩抗性 - 4"},
      {53, 3, "濒死 + 3秒"},
      {72, 8, "治疗效果 + 8%"},
      {78, 15, "闪避后15%反击"},
      {78, -2, "闪避后-2%反击"},
      {84, 9, "我方单位阵亡下次必定暴击"},
      {96, 30, "受到伤害 - 防御 * 30%"},
      {99, 1, "无法暴击，暴击几率与暴击伤害转化为伤害"},
      {100, -20, "复活时间 - 20%"},
      {106, 5, "即死抗性 + 5"},
      {110, 1234, ""},
      {111, 1, ""},
      {112, 2, "操纵 + 2"},
      {114, 1, ""},
      {115, 1, ""},
      {116, 10, "受到技能伤害 - 10%"},
      {118, 6, "全能吸血 + 6%"},
      {119, 6, ""},
      {-1, 6, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(passives_.PassiveText(Kind(c.kind), c.value), c.text) << c.kind;
  EXPECT_EQ(passives_.PassiveText(Passive{PassiveType::命中, 4}), "命中 + 4");
}

TEST_F(PassiveTable, TriggerSkillTextNamesTheSkill) {
  ASSERT_TRUE(
      SkillManager::Instance().InitFromText("header\n"
                                            "77,落英神剑,icon,1,0,2#3,0,一级#二级#三级#四级,5#150#1#7#10@0@"
                                            "50@20@300#20@1@60@25@350#30@2@70@30@400#40@3@"
                                            "80@35@450\n"));
  EXPECT_EQ(passives_.PassiveText(PassiveType::触发技能, 77), "触发技能：落英神剑");
  EXPECT_EQ(passives_.PassiveText(PassiveType::触发技能, 78), "触发技能：");
}

TEST(PassiveValueText, SignAndMagnitude) {
  EXPECT_EQ(PassiveManager::PassiveValueText(0), " + 0");
  EXPECT_EQ(PassiveManager::PassiveValueText(12), " + 12");
  EXPECT_EQ(PassiveManager::PassiveValueText(-12), " - 12");
  EXPECT_EQ(PassiveManager::PassiveValueText(INT_MIN), " - 2147483648");
}

TEST(PassiveGemName, IsTheMemberName) {
  EXPECT_EQ(PassiveManager::GemstonePassiveName(PassiveType::暴击伤害), "暴击伤害");
  EXPECT_EQ(PassiveManager::GemstonePassiveName(Kind(200)), "");
}

}  // namespace
