#include <gtest/gtest.h>

#include "app/GameScript.h"

namespace {

TEST(GameScript, ReadsEveryKindOfStep) {
  std::string error;
  auto steps = ParseScript(
      "# a comment\n"
      "click Main/Windows/MenuWindow/Content/EnterBtn\n"
      "\n"
      "hold Main/Btn 1.5\r\n"
      "type Main/Input 侠客 行\n"
      "tap -1.5 2\n"
      "wait 0.25\n"
      "expect-text Main/Title 当前版本：1.10\n"
      "expect-text Main/Empty\n"
      "expect-visible Main/Windows/MenuWindow\n"
      "screenshot out.png\n"
      "quit",
      error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 10u);
  using Kind = ScriptStep::Kind;
  EXPECT_EQ((*steps)[0].kind, Kind::Click);
  EXPECT_EQ((*steps)[0].path, "Main/Windows/MenuWindow/Content/EnterBtn");
  EXPECT_EQ((*steps)[0].line, 2);
  EXPECT_EQ((*steps)[1].kind, Kind::Hold);
  EXPECT_FLOAT_EQ((*steps)[1].seconds, 1.5f);
  EXPECT_EQ((*steps)[2].text, "侠客 行");
  EXPECT_FLOAT_EQ((*steps)[3].point.x, -1.5f);
  EXPECT_FLOAT_EQ((*steps)[3].point.y, 2);
  EXPECT_EQ((*steps)[4].kind, Kind::Wait);
  EXPECT_EQ((*steps)[5].text, "当前版本：1.10");
  EXPECT_EQ((*steps)[6].text, "") << "an empty text is a text to expect";
  EXPECT_EQ((*steps)[7].kind, Kind::ExpectVisible);
  EXPECT_EQ((*steps)[8].path, "out.png");
  EXPECT_EQ((*steps)[9].kind, Kind::Quit);
  EXPECT_EQ((*steps)[9].line, 12);
}

TEST(GameScript, RejectsLinesThatAreNotSteps) {
  const char* bad[] = {
      "press Main/Btn", "click", "click A B", "hold A",  "hold A -1",      "hold A soon", "type A",   "tap 1",
      "tap 1 2 3",      "wait",  "wait nan",  "wait -2", "expect-visible", "screenshot",  "quit now",
  };
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("wait 1\n") + line, error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
