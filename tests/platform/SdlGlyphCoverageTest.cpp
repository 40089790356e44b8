#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/TextMeasurer.h"
#include "platform/sdl/GameFont.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

bool IsTextResource(const fs::path& file) {
  return file.extension() == ".csv" || file.extension() == ".json";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void AddCharactersOf(const fs::path& file, std::map<char32_t, fs::path>& characters) {
  std::string text = ReadFile(file);
  for (size_t at = 0; at < text.size();) {
    char32_t c = engine::NextCodePoint(text, at);
    if (c >= 0x20 && c != 0xFEFF) characters.emplace(c, file);
  }
}

// Every character a player can be shown, with the first file that uses it: the text resources and
// the labels drawn on the generated pictures.
std::map<char32_t, fs::path> CharactersIn(const fs::path& root, int* files) {
  std::map<char32_t, fs::path> characters;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsTextResource(entry.path())) continue;
    ++*files;
    AddCharactersOf(entry.path(), characters);
  }
  AddCharactersOf(GAME_PICTURE_LABELS, characters);
  return characters;
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

class SdlGlyphCoverage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = GameFont::OpenDefault(&error);
    ASSERT_NE(font_, nullptr) << error;
  }
  std::unique_ptr<GameFont> font_;
};

TEST_F(SdlGlyphCoverage, TheFontIsTheSimplifiedChineseFace) {
  for (char32_t c : {U'金', U'钱', U'侠', U'剑', U'：', U'，', U'A', U'9'}) {
    EXPECT_TRUE(font_->HasGlyph(c)) << Utf8(c);
  }
  EXPECT_FALSE(font_->HasGlyph(0x10FFFD)) << "a private-use character must count as missing";
}

TEST_F(SdlGlyphCoverage, EveryCharacterOfTheTextResourcesHasAGlyph) {
  ASSERT_TRUE(fs::exists(GAME_PICTURE_LABELS)) << GAME_PICTURE_LABELS;
  int files = 0;
  std::map<char32_t, fs::path> characters = CharactersIn(GAME_RESOURCE_DIR, &files);
  ASSERT_GT(files, 0) << "no .csv or .json resources under " << GAME_RESOURCE_DIR;
  std::ostringstream missing;
  int missingCount = 0;
  for (const auto& [c, file] : characters) {
    if (font_->HasGlyph(c)) continue;
    ++missingCount;
    missing << "  U+" << std::hex << std::uppercase << static_cast<uint32_t>(c) << std::dec << " '" << Utf8(c)
            << "' first used in " << fs::relative(file, GAME_RESOURCE_DIR).string() << "\n";
  }
  EXPECT_EQ(missingCount, 0) << "characters the font cannot draw:\n" << missing.str();
}

}  // namespace
}  // namespace platform::sdl
