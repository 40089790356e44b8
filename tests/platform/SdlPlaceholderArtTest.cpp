#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GeneratedPicture.h"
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

// A label left over from a renamed picture would silently stop showing.
TEST(SdlPlaceholderArt, EveryLabelOfTheTableIsForAPictureTheBuildMade) {
  std::vector<std::string> pictures = ColumnValues(GAME_PICTURE_LABELS, 0);
  ASSERT_FALSE(pictures.empty());
  for (const std::string& picture : pictures) EXPECT_TRUE(engine::LoadSprite(picture)) << picture;
}

// Item cells show an item's quality by its name's colour: no tile beneath may carry a hue of its own.
TEST(SdlPlaceholderArt, ItemAndCurrencyPicturesShareOneNeutralTint) {
  GeneratedPicture first{std::string(tools::kNeutralPictures[0])};
  ASSERT_TRUE(first.ok());
  const Pixel fill = first.At(-0.9f, 0.9f);
  const Pixel edge = first.At(-1, 1);
  EXPECT_TRUE(fill.r == fill.g && fill.g == fill.b) << fill.r << "," << fill.g << "," << fill.b;
  EXPECT_TRUE(edge.r == edge.g && edge.g == edge.b) << edge.r << "," << edge.g << "," << edge.b;
  EXPECT_LT(edge.r, fill.r) << "a darker border";
  for (std::string_view picture : tools::kNeutralPictures) {
    GeneratedPicture tile{std::string(picture)};
    ASSERT_TRUE(tile.ok()) << picture;
    EXPECT_EQ(tile.At(-0.9f, 0.9f), fill) << picture;
    EXPECT_EQ(tile.At(-1, 1), edge) << picture;
  }
  GeneratedPicture tab("Textures/UI/Nav0");
  ASSERT_TRUE(tab.ok());
  EXPECT_NE(tab.At(-0.9f, 0.9f), fill) << "other tiles keep a hue from their name";
}

// Runs the generator itself on a small resource tree of its own.
class SdlPlaceholderArtTool : public ::testing::Test {
 protected:
  SdlPlaceholderArtTool() {
    dir_ = test_support::ScratchDir("placeholder-art-test");
    resources_ = dir_ / "resources";
    output_ = dir_ / "art";
    labels_ = dir_ / "labels.csv";
    WriteFile(labels_, "picture,label\n");
  }

  int Run() {
    std::string command = std::string("\"") + GAME_BINARY_DIR + "/tools/make_placeholder_art\" \"" +
                          resources_.string() + "\" \"" + output_.string() + "\" \"" + labels_.string() +
                          "\" >\"" + (dir_ / "out.txt").string() + "\" 2>&1";
    return std::system(command.c_str());
  }
  std::string Log() { return ReadFile(dir_ / "out.txt"); }

  fs::path dir_, resources_, output_, labels_;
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

// A tile shows the label the table gives it; without one, the first letters of its name, as a
// label of those same letters would.
TEST_F(SdlPlaceholderArtTool, ATileShowsItsLabelFromTheTableAndElseItsNamesFirstLetters) {
  WriteFile(resources_ / "Prefabs/UI/Cell.json",
            R"({"name": "Cell", "components": [{"type": "Image", "sprite": "Textures/UI/CellBack"}],
                "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "Textures/UI/Coin"}]}]})");
  ASSERT_EQ(Run(), 0) << Log();
  const std::string back = ReadFile(output_ / "Textures/UI/CellBack.png");
  const std::string coin = ReadFile(output_ / "Textures/UI/Coin.png");

  WriteFile(labels_, "picture,label\nTextures/UI/CellBack,Cel\n");
  ASSERT_EQ(Run(), 0) << Log();
  EXPECT_NE(Log().find("0 written"), std::string::npos) << Log();

  WriteFile(labels_, "picture,label\r\nTextures/UI/CellBack,背\r\n");
  ASSERT_EQ(Run(), 0) << Log();
  EXPECT_NE(Log().find("1 written"), std::string::npos) << Log();
  EXPECT_NE(ReadFile(output_ / "Textures/UI/CellBack.png"), back);
  EXPECT_EQ(ReadFile(output_ / "Textures/UI/Coin.png"), coin);
}

TEST_F(SdlPlaceholderArtTool, BrokenOrLeftOverLabelsAreReportedAndAMissingTableStopsTheTool) {
  WriteFile(resources_ / "Prefabs/UI/Cell.json",
            R"({"name": "Cell", "components": [{"type": "Image", "sprite": "Textures/UI/CellBack"}]})");
  WriteFile(labels_,
            "picture,label\nTextures/UI/CellBack\nTextures/UI/CellBack,背\nTextures/UI/CellBack,底\n"
            "Textures/UI/Gone,旧\n");
  ASSERT_EQ(Run(), 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("labels.csv:2: not a picture and a label"), std::string::npos) << log;
  EXPECT_NE(log.find("labels.csv:4: Textures/UI/CellBack is labelled twice"), std::string::npos) << log;
  EXPECT_NE(log.find("a label for Textures/UI/Gone, which nothing names"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(output_ / "Textures/UI/Gone.png"));

  fs::remove(labels_);
  EXPECT_NE(Run(), 0);
  EXPECT_NE(Log().find("cannot read the label table"), std::string::npos) << Log();
}

}  // namespace
