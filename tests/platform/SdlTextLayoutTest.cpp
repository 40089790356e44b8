#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sdl/TextLayout.h"

namespace platform::sdl {
namespace {

// Every glyph 10 wide (spaces 5), lines 20 high: layouts can be checked by hand.
class FixedMetrics : public FontMetrics {
 public:
  float Advance(char32_t c, int) override { return c == U' ' ? 5.0f : 10.0f; }
  float LineHeight(int) override { return 20.0f; }
};

TextBox Box(float width, float height) {
  TextBox box;
  box.width = width;
  box.height = height;
  return box;
}

LaidOutText Lay(std::string_view text, const TextBox& box, FontMetrics& metrics) {
  return LayOutText(engine::ParseRichText(text, engine::Color{}), box, metrics);
}

std::u32string LineText(const LaidOutText& text, float y) {
  std::u32string line;
  for (const auto& glyph : text.glyphs) {
    if (glyph.y == y) line += glyph.codepoint;
  }
  return line;
}

TEST(SdlTextLayout, WrapsChineseBetweenAnyCharacters) {
  FixedMetrics metrics;
  TextBox box = Box(45, 100);
  auto text = Lay("金钱数量不足", box, metrics);
  EXPECT_EQ(text.lineCount, 2);
  EXPECT_EQ(LineText(text, 0), U"金钱数量");
  EXPECT_EQ(LineText(text, 20), U"不足");
  EXPECT_EQ(text.contentWidth, 40);
  EXPECT_EQ(text.contentHeight, 40);
}

TEST(SdlTextLayout, KeepsClosingPunctuationOffTheLineStart) {
  FixedMetrics metrics;
  TextBox box = Box(40, 100);
  auto text = Lay("一二三四，五", box, metrics);
  EXPECT_EQ(LineText(text, 0), U"一二三");
  EXPECT_EQ(LineText(text, 20), U"四，五");
}

TEST(SdlTextLayout, WrapsLatinAtSpacesAndDropsTheBreakingSpace) {
  FixedMetrics metrics;
  TextBox box = Box(70, 100);
  auto text = Lay("abc defg hi", box, metrics);
  EXPECT_EQ(text.lineCount, 2);
  EXPECT_EQ(LineText(text, 0), U"abc");
  EXPECT_EQ(LineText(text, 20), U"defghi");
  EXPECT_EQ(text.glyphs[3].x, 0) << "the second line starts at the box's edge";
}

TEST(SdlTextLayout, BreaksAnOverlongWordAnywhere) {
  FixedMetrics metrics;
  TextBox box = Box(30, 100);
  auto text = Lay("abcdefg", box, metrics);
  EXPECT_EQ(text.lineCount, 3);
  EXPECT_EQ(LineText(text, 40), U"g");
}

TEST(SdlTextLayout, HonoursLineBreaksAndNoWrap) {
  FixedMetrics metrics;
  TextBox box = Box(10, 100);
  box.wrap = false;
  auto text = Lay("第一行\n\n第三行很长", box, metrics);
  EXPECT_EQ(text.lineCount, 3);
  EXPECT_EQ(LineText(text, 40), U"第三行很长");
  EXPECT_EQ(text.contentWidth, 50);
}

TEST(SdlTextLayout, MarkupTakesNoRoomAndColoursGlyphs) {
  FixedMetrics metrics;
  TextBox box = Box(100, 20);
  auto text = Lay("a<color=red>b</color>c", box, metrics);
  ASSERT_EQ(text.glyphs.size(), 3u);
  EXPECT_EQ(text.contentWidth, 30);
  EXPECT_EQ(text.glyphs[1].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(text.glyphs[2].color, (engine::Color{1, 1, 1, 1}));
}

TEST(SdlTextLayout, AlignsInTheBox) {
  FixedMetrics metrics;
  struct Case {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float x, y;
  };
  const Case cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
      {HorizontalAlign::Center, VerticalAlign::Middle, 40, 40},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 80, 80},
  };
  for (const Case& c : cases) {
    TextBox box = Box(100, 100);
    box.horizontal = c.horizontal;
    box.vertical = c.vertical;
    auto text = Lay("ab", box, metrics);
    ASSERT_EQ(text.glyphs.size(), 2u);
    EXPECT_EQ(text.glyphs[0].x, c.x);
    EXPECT_EQ(text.glyphs[0].y, c.y);
  }
}

TEST(SdlTextLayout, EmptyTextHasNoLines) {
  FixedMetrics metrics;
  auto text = Lay("", Box(100, 100), metrics);
  EXPECT_EQ(text.lineCount, 0);
  EXPECT_EQ(text.contentHeight, 0);
}

}  // namespace
}  // namespace platform::sdl
