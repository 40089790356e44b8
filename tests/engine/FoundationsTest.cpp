#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "engine/ColorParse.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameStreamEverywhere) {
  engine::Random a(42), b(42), c(43);
  std::vector<int> first, second, third;
  for (int i = 0; i < 20; ++i) {
    first.push_back(a.Range(0, 1000));
    second.push_back(b.Range(0, 1000));
    third.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
  // Pinned values: a change here changes every seeded battle and every saved replay.
  engine::Random pinned(1);
  std::vector<int> values;
  for (int i = 0; i < 5; ++i) values.push_back(pinned.Range(0, 100));
  EXPECT_EQ(values, (std::vector<int>{49, 64, 55, 27, 38}));
  EXPECT_FLOAT_EQ(engine::Random(1).Value(), 0.787148476f);
}

TEST(RandomTest, RangeExcludesTheUpperBoundAndValueIncludesBothEnds) {
  engine::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = random.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, ScriptedResultsComeFirstClampedThenTheStreamTakesOver) {
  engine::ScriptedRandom scripted(3);
  scripted.PushInt(7);
  scripted.PushInt(50);
  scripted.PushFloat(2.0f);
  EXPECT_EQ(scripted.Range(0, 10), 7);
  EXPECT_EQ(scripted.Range(0, 10), 9) << "clamped below the excluded bound";
  EXPECT_FLOAT_EQ(scripted.Value(), 1.0f);
  EXPECT_TRUE(scripted.Exhausted());
  engine::Random plain(3);
  EXPECT_EQ(scripted.Range(0, 1000), plain.Range(0, 1000));
}

TEST(RandomTest, OverrideRedirectsTheGameStreamForItsLifetime) {
  engine::Random& original = engine::GameRandom();
  {
    engine::ScriptedRandom scripted;
    scripted.PushInt(4);
    engine::ScopedRandomOverride scope(scripted);
    EXPECT_EQ(&engine::GameRandom(), &scripted);
    EXPECT_EQ(engine::GameRandom().Range(0, 10), 4);
    EXPECT_NE(&engine::CosmeticRandom(), &scripted);
  }
  EXPECT_EQ(&engine::GameRandom(), &original);
}

TEST(LogTest, ASinkReceivesEachLevelAndCanBeRestored) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel level, std::string_view message) {
    lines.emplace_back(level, std::string(message));
  });
  engine::Log("info");
  engine::LogWarning("careful");
  engine::LogError("broken");
  engine::SetLogSink(previous);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::Info, std::string("info")));
  EXPECT_EQ(lines[1].first, engine::LogLevel::Warning);
  EXPECT_EQ(lines[2].first, engine::LogLevel::Error);
}

// A value in a message cannot start a line of its own or steer the terminal.
TEST(LogTest, ControlCharactersReachTheLogEscaped) {
  struct Case {
    std::string message;
    std::string logged;
  };
  const Case cases[] = {
      {"path /a\n[error] forged", "path /a\\x0a[error] forged"},
      {"crlf\r\nnext", "crlf\\x0d\\x0anext"},
      {"tab\tand\x1b[2Jclear", "tab\\x09and\\x1b[2Jclear"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"next line \xc2\x85 csi \xc2\x9b", "next line \\xc2\\x85 csi \\xc2\\x9b"},
      {"保存失败 \xc2\xa0 ok", "保存失败 \xc2\xa0 ok"},
      {"trailing \xc2", "trailing \xc2"},
  };
  std::vector<std::string> lines;
  engine::LogSink previous =
      engine::SetLogSink([&](engine::LogLevel, std::string_view message) { lines.emplace_back(message); });
  for (const Case& c : cases) engine::LogWarning(c.message);
  engine::SetLogSink(previous);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].logged) << cases[i].logged;
}

TEST(ColorParseTest, HtmlColours) {
  EXPECT_EQ(engine::ParseHtmlColor("#FF0000"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(engine::ParseHtmlColor("#00ff0080"), (engine::Color{0, 1, 0, 128.0f / 255}));
  EXPECT_EQ(engine::ParseHtmlColor("#fff"), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(engine::ParseHtmlColor("Yellow"), (engine::Color{1, 1, 0, 1}));
  for (const char* bad : {"", "#", "#12345", "#GG0000", "FF0000", "#1234567", "reddish"}) {
    EXPECT_FALSE(engine::ParseHtmlColor(bad)) << bad;
  }
}

using ResourcesTest = ResourceTest;

TEST_F(ResourcesTest, TextAssetsResolveByPathWithoutExtension) {
  Write("Datas/Role.csv", "id,name\n");
  Write("Datas/Role.txt", "not this one");
  Write("Datas/Notes.json", "{}");
  Write("Datas/Exact.data", "exact");
  EXPECT_EQ(engine::LoadText("Datas/Role"), "id,name\n") << ".csv comes first";
  EXPECT_EQ(engine::LoadText("Datas/Notes"), "{}");
  EXPECT_EQ(engine::LoadText("Datas/Exact.data"), "exact");
  EXPECT_FALSE(engine::LoadText("Datas/Missing"));
  EXPECT_FALSE(engine::LoadText("../outside"));
  EXPECT_FALSE(engine::LoadText(""));
}

TEST_F(ResourcesTest, GeneratedPicturesAreASecondRootBehindTheAuthoredOne) {
  std::filesystem::path previous = engine::GeneratedRoot();
  std::filesystem::path generated = root_ / "generated";
  engine::SetGeneratedRoot(generated);
  Write("generated/Textures/UI/Nav0.png", "generated");
  Write("generated/Textures/UI/Nav1.png", "generated");
  Write("Textures/UI/Nav1.png", "authored");
  auto only = engine::ResolveResource("Textures/UI/Nav0", {".png"});
  ASSERT_TRUE(only);
  EXPECT_EQ(*only, generated / "Textures/UI/Nav0.png");
  EXPECT_EQ(*engine::ResolveResource("Textures/UI/Nav1", {".png"}), root_ / "Textures/UI/Nav1.png");
  engine::SetGeneratedRoot(previous);
}

}  // namespace
