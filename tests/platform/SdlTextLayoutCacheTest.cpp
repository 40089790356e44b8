#include <gtest/gtest.h>

#include "engine/Text.h"
#include "platform/sdl/TextLayoutCache.h"

namespace platform::sdl {
namespace {

// Every glyph 10 wide, lines 20 high; counts how often glyphs are measured, i.e. laid out.
class CountingMetrics : public FontMetrics {
 public:
  float Advance(char32_t, int) override {
    ++advances;
    return 10;
  }
  float LineHeight(int) override { return 20; }
  int advances = 0;
};

TEST(SdlTextLayoutCache, AFadingTextIsRecolouredWithoutBeingLaidOutAgain) {
  CountingMetrics metrics;
  TextLayoutCache cache(metrics);
  engine::Text text;
  text.SetText("123");
  text.SetColor({1, 1, 1, 1});
  EXPECT_EQ(cache.Get(text, 100, 40).glyphs.size(), 3u);
  const int measured = metrics.advances;
  ASSERT_GT(measured, 0);
  text.SetColor({1, 1, 1, 0.5f});
  const LaidOutText& faded = cache.Get(text, 100, 40);
  EXPECT_EQ(metrics.advances, measured) << "only the colour changed";
  for (const PlacedGlyph& glyph : faded.glyphs) EXPECT_EQ(glyph.color.a, 0.5f);
  text.SetText("1234");
  EXPECT_EQ(cache.Get(text, 100, 40).glyphs.size(), 4u);
  EXPECT_GT(metrics.advances, measured) << "a new text is laid out";
}

TEST(SdlTextLayoutCache, ColourTagsKeepTheirColourWhenTheWidgetsColourChanges) {
  CountingMetrics metrics;
  TextLayoutCache cache(metrics);
  engine::Text text;
  text.SetText("<color=#ff0000>a</color>b");
  text.SetColor({1, 1, 1, 1});
  cache.Get(text, 100, 40);
  text.SetColor({0, 0, 1, 1});
  const LaidOutText& layout = cache.Get(text, 100, 40);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_EQ(layout.glyphs[0].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(layout.glyphs[1].color, (engine::Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace platform::sdl
