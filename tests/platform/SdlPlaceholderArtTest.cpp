#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "support/ScratchDir.h"
#include "tools/PictureCatalogue.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The picture names in one column of a table, as the game reads them.
std::vector<std::string> ColumnValues(const fs::path& table, int column) {
  std::vector<std::string> values;
  std::istringstream lines(ReadFile(table));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (static_cast<int>(cells.size()) > column && !cells[column].empty()) values.push_back(cells[column]);
  }
  return values;
}

TEST(SdlPlaceholderArt, TheBuildMadeEveryPictureTheGameNames) {
  ASSERT_EQ(engine::GeneratedRoot(), fs::path(GAME_BINARY_DIR) / "art");
  int checked = 0;
  for (const tools::PictureColumn& column : tools::kPictureColumns) {
    fs::path table = fs::path(GAME_RESOURCE_DIR) / "Datas" / (std::string(column.table) + ".csv");
    if (!fs::exists(table)) continue;
    for (const std::string& name : ColumnValues(table, column.column)) {
      ++checked;
      EXPECT_TRUE(engine::LoadSprite(std::string(column.folder) + name))
          << column.table << " names the picture " << column.folder << name;
    }
  }
  for (std::string_view fixed : tools::kFixedPictures) {
    ++checked;
    EXPECT_TRUE(engine::LoadSprite(fixed)) << fixed;
  }
  EXPECT_GT(checked, static_cast<int>(std::size(tools::kFixedPictures)));
  EXPECT_FALSE(engine::LoadSprite("Textures/UI/NobodyNamesThis")) << "only referenced pictures are made";
  auto portrait = engine::LoadSprite("Textures/UI/Nav0");
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->size, (engine::Vector2{100, 100}));
}

// Runs the generator itself on a small resource tree of its own.
class SdlPlaceholderArtTool : public ::testing::Test {
 protected:
  SdlPlaceholderArtTool() {
    dir_ = test_support::ScratchDir("placeholder-art-test");
    resources_ = dir_ / "resources";
    output_ = dir_ / "art";
  }

  int Run() {
    std::string command = std::string("\"") + GAME_BINARY_DIR + "/tools/make_placeholder_art\" \"" +
                          resources_.string() + "\" \"" + output_.string() + "\" >\"" +
                          (dir_ / "out.txt").string() + "\" 2>&1";
    return std::system(command.c_str());
  }

  fs::path dir_, resources_, output_;
};

TEST_F(SdlPlaceholderArtTool, MakesReferencedPicturesAndRemovesStaleOnes) {
  WriteFile(
      resources_ / "Datas/Role.csv",
      "roleId,roleName,gender,roleIcon,rolePrefab\n1,甲,0,侠客甲,A\n2,乙,0,,B\n3,丙,0,../../escape,C\n\n");
  WriteFile(resources_ / "Datas/Throw.csv", "throwId,throwSprite,speed\r\n1,箭矢,800\r\n");
  WriteFile(resources_ / "Prefabs/UI/Cell.json",
            R"({"name": "Cell", "components": [{"type": "Image", "sprite": "Textures/UI/CellBack"}],
                "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "Textures/Battle/Icons/Deep"}]}]})");
  WriteFile(resources_ / "Prefabs/Broken.json", "{ not json");
  WriteFile(output_ / "Textures/Role/Old.png", "stale");

  ASSERT_EQ(Run(), 0) << ReadFile(dir_ / "out.txt");
  EXPECT_TRUE(fs::exists(output_ / "Textures/Role/侠客甲.png"));
  EXPECT_TRUE(fs::exists(output_ / "Textures/Throw/箭矢.png")) << "a CRLF table still names its pictures";
  EXPECT_TRUE(fs::exists(output_ / "Textures/UI/CellBack.png"));
  EXPECT_TRUE(fs::exists(output_ / "Textures/Battle/Icons/Deep.png"));
  EXPECT_TRUE(fs::exists(output_ / "Textures/UI/Nav0.png")) << "pictures the code names are made too";
  EXPECT_FALSE(fs::exists(output_ / "Textures/Role/Old.png")) << "a picture nobody names any more is removed";
  EXPECT_FALSE(fs::exists(dir_ / "escape.png"));
  EXPECT_FALSE(fs::exists(output_ / "escape.png"));
  std::string log = ReadFile(dir_ / "out.txt");
  EXPECT_NE(log.find("Broken.json"), std::string::npos) << "a layout that does not parse is reported";
  EXPECT_NE(log.find("Skill.csv"), std::string::npos) << "a missing table is reported";
}

TEST_F(SdlPlaceholderArtTool, ASecondRunRewritesNothing) {
  WriteFile(resources_ / "Datas/Role.csv", "roleId,roleName,gender,roleIcon\n1,甲,0,侠客甲\n");
  ASSERT_EQ(Run(), 0);
  fs::path portrait = output_ / "Textures/Role/侠客甲.png";
  std::string first = ReadFile(portrait);
  auto written = fs::last_write_time(portrait);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(fs::last_write_time(portrait), written);
  EXPECT_EQ(ReadFile(portrait), first);
  EXPECT_NE(ReadFile(dir_ / "out.txt").find("0 written"), std::string::npos) << ReadFile(dir_ / "out.txt");
}

}  // namespace
