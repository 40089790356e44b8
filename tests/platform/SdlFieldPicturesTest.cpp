#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GeneratedPicture.h"
#include "tools/FieldPainter.h"
#include "tools/PictureCatalogue.h"

// The generated pictures of the battle field, read back from the build's art folder.
namespace {

bool Blue(Pixel p) {
  return p.a == 255 && p.b > 180 && p.r < 100;
}
bool Red(Pixel p) {
  return p.a == 255 && p.r > 180 && p.b < 100;
}

TEST(SdlFieldPictures, PlatesShowTheSideByColourAndTheKindByShape) {
  struct Case {
    const char* picture;
    bool enemy;
    // A point on the outline of the kind's shape, and one inside it that stays clear.
    std::array<float, 2> on, clear;
  };
  const Case cases[] = {
      {"Textures/Unit/Side/我方英雄", false, {0, 0.73f}, {0, 0.3f}},
      {"Textures/Unit/Side/敌方英雄", true, {0, 0.73f}, {0, 0.3f}},
      {"Textures/Unit/Side/我方小兵", false, {0.69f, 0.69f}, {0.3f, 0.3f}},
      {"Textures/Unit/Side/敌方小兵", true, {-0.69f, -0.69f}, {0.3f, 0.3f}},
      {"Textures/Unit/Side/我方召唤物", false, {0, 0.81f}, {0, 0.3f}},
      {"Textures/Unit/Side/敌方援兵", true, {0, 0.75f}, {0, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    GeneratedPicture plate(c.picture);
    ASSERT_TRUE(plate.ok());
    const Pixel on = plate.At(c.on[0], c.on[1]);
    EXPECT_TRUE(c.enemy ? Red(on) : Blue(on)) << on.r << "," << on.g << "," << on.b << "," << on.a;
    EXPECT_EQ(plate.At(c.clear[0], c.clear[1]).a, 0) << "the unit's own picture shows inside";
    EXPECT_TRUE(c.enemy ? Red(plate.At(0.93f, 0)) : Blue(plate.At(0.93f, 0)))
        << "the facing notch on the right";
    EXPECT_EQ(plate.At(-0.93f, 0).a, 0) << "and none on the left";
  }
  GeneratedPicture boss("Textures/Unit/Side/敌方首领");
  ASSERT_TRUE(boss.ok());
  const Pixel rim = boss.At(0, 0.88f);
  EXPECT_TRUE(rim.a == 255 && rim.r > 200 && rim.g > 150 && rim.b < 100) << "a boss's gold rim";
}

TEST(SdlFieldPictures, AProjectileIsAnArrowPointingAlongPlusX) {
  GeneratedPicture arrow("Textures/Throw/箭矢");
  ASSERT_TRUE(arrow.ok());
  EXPECT_EQ(arrow.At(0.8f, 0).a, 255) << "the head";
  EXPECT_EQ(arrow.At(-0.6f, 0).a, 255) << "the shaft";
  EXPECT_EQ(arrow.At(-0.6f, 0.6f).a, 0);
  EXPECT_EQ(arrow.At(0.8f, 0.5f).a, 0) << "the head narrows to its tip";
}

TEST(SdlFieldPictures, AnEffectsBoxIsTranslucentWithAnEdgeAndUnitsShowThroughEffects) {
  GeneratedPicture box("Textures/Effect/Box");
  ASSERT_TRUE(box.ok());
  EXPECT_LT(box.At(0, 0).a, 128);
  EXPECT_GT(box.At(0.99f, 0).a, 200);
  GeneratedPicture effect("Textures/Effect/爆炸");
  ASSERT_TRUE(effect.ok());
  EXPECT_LT(effect.At(0, 0).a, 200);
}

TEST(SdlFieldPictures, TheGroundIsTheGridsSizeOpaqueAndShowsWhereEnemiesEnterAndWhereTheBaseIs) {
  GeneratedPicture ground{std::string(tools::kGroundPicture)};
  ASSERT_TRUE(ground.ok());
  constexpr int kCell = tools::kGroundCellPixels;
  ASSERT_EQ(ground.width(), tools::kGroundColumns * kCell);
  ASSERT_EQ(ground.height(), tools::kGroundRows * kCell);
  int transparent = 0;
  for (int y = 0; y < ground.height(); y += 3)
    for (int x = 0; x < ground.width(); x += 3) transparent += ground.PixelAt(x, y).a != 255;
  EXPECT_EQ(transparent, 0) << "the ground hides the black beyond it everywhere";
  // Inside a cell of the top row, of the middle row and of the bottom row, away from the lines.
  const int inside = kCell / 2;
  const Pixel entry = ground.PixelAt(inside, inside);
  const Pixel open = ground.PixelAt(inside, ground.height() / 2);
  const Pixel yard = ground.PixelAt(inside, ground.height() - inside);
  EXPECT_GT(entry.r - entry.b, open.r - open.b + 10) << "the rows where enemies enter are redder";
  EXPECT_GT(yard.b - yard.r, open.b - open.r + 10) << "the base's yard is bluer";
  const Pixel cellLine = ground.PixelAt(kCell, ground.height() / 2);
  const Pixel laneLine = ground.PixelAt(5 * kCell, ground.height() / 2);
  EXPECT_GT(cellLine.g, open.g) << "faint lines between cells";
  EXPECT_GT(laneLine.g, cellLine.g) << "and stronger ones between lanes of five columns";
  EXPECT_GT(ground.PixelAt(0, ground.height() / 2).g, laneLine.g) << "a rim round the field";
}

}  // namespace
