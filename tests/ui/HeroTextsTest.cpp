#include <gtest/gtest.h>

#include <string>

#include "ui/heroes/HeroTexts.h"

namespace {

TEST(HeroTextsTest, TwoDecimalsRoundHalvesAwayFromZero) {
  struct Case {
    int value;
    int unitsPerOne;
    std::string text;
  };
  const Case cases[] = {
      {1250, 1000, "1.25"},   {1125, 1000, "1.13"}, {1124, 1000, "1.12"}, {400, 1000, "0.40"},
      {59, 100, "0.59"},      {1500, 100, "15.00"}, {0, 1000, "0.00"},    {-350, 1000, "-0.35"},
      {-1125, 1000, "-1.13"}, {-4, 1000, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(HeroTexts::TwoDecimals(c.value, c.unitsPerOne), c.text);
  }
}

TEST(HeroTextsTest, SkillSlotsTwoToFourTellTheirLevels) {
  EXPECT_EQ(HeroTexts::SkillLockText(2), "等级10级后解锁");
  EXPECT_EQ(HeroTexts::SkillLockText(3), "等级30级后解锁");
  EXPECT_EQ(HeroTexts::SkillLockText(4), "等级60级后解锁");
}

}  // namespace
