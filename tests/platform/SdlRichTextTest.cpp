#include <gtest/gtest.h>

#include "platform/sdl/RichText.h"

namespace platform::sdl {
namespace {

constexpr TextColor kWhite{255, 255, 255, 255};
constexpr TextColor kRed{255, 0, 0, 255};
constexpr TextColor kGreen{0, 128, 0, 255};

TEST(SdlRichText, TagColoursParse) {
  struct Case {
    const char* value;
    std::optional<TextColor> expected;
  };
  const Case cases[] = {
      {"red", kRed},
      {"Red", kRed},
      {"GREEN", kGreen},
      {"#A62A2A", TextColor{0xA6, 0x2A, 0x2A, 255}},
      {"#c3580b", TextColor{0xC3, 0x58, 0x0B, 255}},
      {"#11223344", TextColor{0x11, 0x22, 0x33, 0x44}},
      {"\"red\"", kRed},
      {"#12345", std::nullopt},
      {"#GGGGGG", std::nullopt},
      {"", std::nullopt},
      {"reddish", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTagColor(c.value), c.expected) << c.value;
}

TEST(SdlRichText, SplitsRunsAndNests) {
  auto runs = ParseRichText("获得<color=red>金钱<color=#00FF00>+5</color>!</color>。", kWhite);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "获得");
  EXPECT_EQ(runs[0].color, kWhite);
  EXPECT_EQ(runs[1].text, "金钱");
  EXPECT_EQ(runs[1].color, kRed);
  EXPECT_EQ(runs[2].text, "+5");
  EXPECT_EQ(runs[2].color, (TextColor{0, 255, 0, 255}));
  EXPECT_EQ(runs[3].text, "!");
  EXPECT_EQ(runs[3].color, kRed);
  EXPECT_EQ(runs[4].text, "。");
  EXPECT_EQ(runs[4].color, kWhite);
}

TEST(SdlRichText, MalformedMarkupStaysVisible) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"a</color>b", "a</color>b"},
      {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"<color=red", "<color=red"},
      {"1 < 2", "1 < 2"},
      {"<b>粗</b>", "<b>粗</b>"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& run : ParseRichText(c.text, kWhite)) shown += run.text;
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

TEST(SdlRichText, UnclosedTagColoursToTheEnd) {
  auto runs = ParseRichText("<color=green>绿", kWhite);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, kGreen);
}

TEST(SdlRichText, DecodesUtf8AndReplacesBadBytes) {
  std::string text = "a金\xF0\x9F\x98\x80\xFF\xE4\xB8";
  std::vector<char32_t> decoded;
  for (size_t at = 0; at < text.size();) decoded.push_back(DecodeUtf8(text, at));
  EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', U'金', 0x1F600, 0xFFFD, 0xFFFD}));
  std::string overlong = "\xC0\xAF";
  size_t at = 0;
  EXPECT_EQ(DecodeUtf8(overlong, at), 0xFFFDu);
}

}  // namespace
}  // namespace platform::sdl
