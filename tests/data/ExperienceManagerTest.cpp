#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "ShippedTables.h"
#include "data/ExperienceManager.h"
#include "foundation/Param.h"

namespace {

// A curve of `entries` values, entry n being 100 + n.
std::string CurveRow(int entries) {
  std::string row = "1,";
  for (int n = 0; n < entries; ++n) {
    if (n) row += '#';
    row += std::to_string(100 + n);
  }
  return row;
}

TEST(ExperienceTable, LastRowIsTheCurve) {
  ExperienceManager experience;
  ASSERT_TRUE(experience.InitFromText(Table({"1,5#6#7#8", "2,10#20#30"})));
  EXPECT_EQ(experience.MaxLevel(), 2);
  EXPECT_EQ(experience.ExperienceValue(0), 10);
  EXPECT_EQ(experience.ExperienceValue(2), 30);
  EXPECT_EQ(experience.ExperienceValue(3), 0);
  EXPECT_EQ(experience.ExperienceValue(-1), 0);
}

TEST(ExperienceTable, TrainingCostsAgainstTheMaximum) {
  ExperienceManager experience;
  ASSERT_TRUE(experience.InitFromText(Table({CurveRow(101)})));
  EXPECT_EQ(experience.MaxLevel(), 100);
  EXPECT_FALSE(experience.IsMaxLevel(99));
  EXPECT_TRUE(experience.IsMaxLevel(100));
  EXPECT_EQ(experience.XunlianJinqian(99), 1980);
  EXPECT_EQ(experience.XunlianJinqian(100), Param::Infinity);
  EXPECT_EQ(experience.XunlianItemCount(100), Param::Infinity);
  EXPECT_EQ(experience.ExperienceValue(100), 200);
  EXPECT_EQ(experience.ExperienceValue(101), 0);
}

TEST(ExperienceTable, TrainingItemsByLevelBand) {
  ExperienceManager experience;
  ASSERT_TRUE(experience.InitFromText(Table({CurveRow(150)})));
  const int cases[][2] = {{1, 1},
                          {25, 1},
                          {26, 2},
                          {50, 2},
                          {51, 3},
                          {75, 3},
                          {76, 4},
                          {100, 4},
                          {101, Param::Infinity},
                          {148, Param::Infinity},
                          {149, Param::Infinity}};
  for (auto [level, count] : cases) EXPECT_EQ(experience.XunlianItemCount(level), count) << level;
}

TEST(ExperienceTable, BattleExperiences) {
  ExperienceManager experience;
  ASSERT_TRUE(experience.InitFromText(Table({"1,1#2"})));
  const int values[] = {2, 5, 10, 20, 30, 40, 50, 60, 80, 100};
  for (int level = 0; level < 10; ++level) EXPECT_EQ(experience.BattleExperience(level), values[level]);
  EXPECT_EQ(experience.BattleExperience(10), 0);
}

TEST(ExperienceTable, MalformedRowsStopLoading) {
  LogCapture log;
  ExperienceManager experience;
  EXPECT_FALSE(experience.InitFromText(Table({"1,5#6", "2,10#x#30"})));
  EXPECT_NE(log.Joined().find("table Experience, line 3, cell 1"), std::string::npos) << log.Joined();
  EXPECT_EQ(experience.MaxLevel(), -1);
}

}  // namespace

namespace {

class ShippedExperience : public ShippedTables {};

TEST_F(ShippedExperience, CurveCoversTheTrainingLevels) {
  const ExperienceManager& experience = ExperienceManager::Instance();
  ASSERT_GE(experience.MaxLevel(), 1);
  for (int level = 0; level < experience.MaxLevel(); ++level) {
    EXPECT_GT(experience.ExperienceValue(level), 0) << level;
    EXPECT_LT(experience.XunlianItemCount(level), Param::Infinity) << level;
  }
}

}  // namespace
