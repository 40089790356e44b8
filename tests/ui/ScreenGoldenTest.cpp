#include "GoldenFixture.h"

namespace {

TEST_F(ScreenGoldenTest, BaseScreen) {
  windows().ShowMain();
  ExpectLooksAsKept("BaseScreen");
}

TEST_F(ScreenGoldenTest, LevelWindow) {
  windows().ShowMain();
  windows().LevelWindowShow(3, LevelItemType::关卡);
  ExpectLooksAsKept("LevelWindow");
}

TEST_F(ScreenGoldenTest, RegionWindow) {
  windows().ShowMain();
  windows().JianghuWindow();
  ExpectLooksAsKept("RegionWindow");
}

}  // namespace
