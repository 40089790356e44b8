#include "GoldenFixture.h"
#include "battle/BattleRoleExperience.h"
#include "battle/BattleView.h"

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

TEST_F(ScreenGoldenTest, ResultWindow) {
  windows().BattleWindowShow();
  const std::vector<std::shared_ptr<Item>> items = {Stack(63, 2), Stack(87, 1)};
  const std::vector<BattleRoleExperience> heroes = {{45, 100, 40, 75, false}, {3, 120, 100, 135, true}};
  BattleView::Current().ShowBattleWin(BattleResult::Win, 70, 45, items, heroes);
  ExpectLooksAsKept("ResultWindow");
}

}  // namespace
