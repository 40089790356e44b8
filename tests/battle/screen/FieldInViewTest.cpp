/*
 * Checks that the battle screen's widgets leave the field free to see and to tap. Areas of the
 * world are projected through the main camera into screen rectangles and compared with the
 * rectangles of the overlay's graphics. SetUp first fills the screen with everything it can show,
 * so that the checks meet the most crowded state. The last two tests go further: one taps real
 * units and reads the window that opens, the other compares the ground picture with the grid.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "ui/battle/BattleRoleIcon.h"

namespace screen_test {
namespace {

// Enemies come onto the field on the first line, the own side's units on the second.
constexpr float kEnemySpawnY = 4.9f;
constexpr float kActorSpawnY = -3.0f;
// The rows a unit that just came on crosses in its first seconds: a world unit's worth.
constexpr int kEnteringRows = 5;
// Layers whose widgets follow the units on purpose.
const char* const kFloatingLayers[] = {"Hp", "Debuff", "Buff", "Skill", "Damage"};

// The comparisons are strict, so rectangles that merely touch do not overlap: with one from 0 to
// 10 and the other from 10 to 20, 10 < 10 fails.
bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A rectangle from -20 to 30 becomes 0 to 30. One wholly outside, say -50 to -30, would get a
// negative width, which is raised to 0 so that callers can detect it by its area.
engine::Rect ClipToScreen(engine::Rect r) {
  const float x = std::max(r.x, 0.0f);
  const float y = std::max(r.y, 0.0f);
  const float xMax = std::min(r.xMax(), static_cast<float>(engine::Screen::width()));
  const float yMax = std::min(r.yMax(), static_cast<float>(engine::Screen::height()));
  return {x, y, std::max(xMax - x, 0.0f), std::max(yMax - y, 0.0f)};
}

class FieldInViewTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // The fullest the screen gets in a battle: every hero icon and the idle caption shown.
    std::vector<engine::Ref<BattleRoleIcon>> icons;
    // Hidden icons are gathered as well, since they are the ones that Show has to bring up.
    Find("RoleList")->GetComponentsInChildren<BattleRoleIcon>(true, icons);
    ASSERT_FALSE(icons.empty());
    for (const engine::Ref<BattleRoleIcon>& icon : icons) icon->Show({battle().HeroIds().at(0), 0});
    Find("Experience/GuajiText")->SetActive(true);
    driver().Step(1);
  }

  // Two opposite corners are enough because the view is taken to be unrotated, so the lower left
  // stays lower left on the screen.
  engine::Rect WorldOnScreen(engine::Vector3 lowerLeft, engine::Vector3 upperRight) {
    engine::Ref<engine::Camera> camera = engine::Camera::main();
    const engine::Vector3 a = camera->WorldToScreenPoint(lowerLeft);
    const engine::Vector3 b = camera->WorldToScreenPoint(upperRight);
    return ClipToScreen({a.x, a.y, b.x - a.x, b.y - a.y});
  }
  // Half the distance between neighbouring columns. It is used for heights as well, which relies
  // on square cells.
  float HalfCell() { return (battle().GridPosition(1, 0).x - battle().GridPosition(0, 0).x) / 2; }
  // The grid's whole width from the lower edge of row `first` to the upper edge of row `last`.
  engine::Rect RowsOnScreen(int first, int last) {
    // Grid positions are the centres of cells, so the outer edges lie half a cell beyond the first
    // and last.
    const float half = HalfCell();
    const engine::Vector3 low = battle().GridPosition(0, first);
    const engine::Vector3 high = battle().GridPosition(battle().MapCol() - 1, last);
    return WorldOnScreen({low.x - half, low.y - half, 0}, {high.x + half, high.y + half, 0});
  }
  // Rows count up from the bottom, so these are the last five, ending at the index one below the
  // row count.
  engine::Rect EnteringRowsOnScreen() {
    return RowsOnScreen(battle().MapRow() - kEnteringRows, battle().MapRow() - 1);
  }
  engine::Rect BaseOnScreen() {
    engine::GameObject& base = battle().ImportentBattleRole()->owner();
    engine::Ref<engine::SpriteRenderer> sprite = base.GetComponentInChildren<engine::SpriteRenderer>();
    const engine::Vector3 at = sprite->owner().position();
    // The picture's size is in pixels; dividing by pixels per unit and halving gives the distance
    // from centre to edge in world units.
    const engine::Vector2 half = sprite->sprite()->size * (0.5f / engine::SpriteRenderer::kPixelsPerUnit);
    return WorldOnScreen({at.x - half.x, at.y - half.y, 0}, {at.x + half.x, at.y + half.y, 0});
  }

  // The overlay's widgets that draw something or take a tap, the floating layers left out.
  std::vector<engine::Ref<engine::Graphic>> Covering(bool tapsOnly) {
    std::vector<engine::Ref<engine::Graphic>> all, covering;
    driver().Resolve(kScreen)->GetComponentsInChildren<engine::Graphic>(false, all);
    for (const engine::Ref<engine::Graphic>& graphic : all) {
      const std::string path = graphic->owner().Path();
      const bool floating = std::any_of(
          std::begin(kFloatingLayers), std::end(kFloatingLayers),
          [&](const char* layer) { return path.starts_with(std::string(kScreen) + "/" + layer + "/"); });
      if (floating) continue;
      // A graphic that takes taps counts even when it is fully transparent, because it still
      // catches a touch. One that is merely drawn counts only if tapsOnly is false.
      if (graphic->raycastTarget() || (!tapsOnly && graphic->color().a > 0)) covering.push_back(graphic);
    }
    return covering;
  }

  void ExpectUncovered(engine::Rect area, bool tapsOnly, const char* what) {
    // An area clipped to nothing would make the comparison below meaningless.
    ASSERT_GT(area.width * area.height, 0) << what << " is off the screen";
    const std::vector<engine::Ref<engine::Graphic>> covering = Covering(tapsOnly);
    // An empty or wrongly gathered list would let the loop pass without checking anything, so a
    // widget known to belong to it must be present.
    ASSERT_TRUE(std::any_of(covering.begin(), covering.end(), [](const engine::Ref<engine::Graphic>& g) {
      return g->owner().name() == "Jiasu";
    })) << "the speed button is among the widgets looked at";
    for (const engine::Ref<engine::Graphic>& graphic : covering) {
      EXPECT_FALSE(Overlap(graphic->owner().rectTransform()->ScreenRect(), area))
          << graphic->owner().Path() << (tapsOnly ? " takes taps on " : " lies over ") << what;
    }
  }
};

TEST_F(FieldInViewTest, NothingOfTheOverlayLiesOverTheRowsWhereEnemiesEnter) {
  const engine::Rect rows = EnteringRowsOnScreen();
  // The rows were clipped to the screen, so this holds when they reach its top or go beyond it.
  EXPECT_NEAR(rows.yMax(), engine::Screen::height(), 1) << "the top rows reach the screen's top";
  ExpectUncovered(rows, false, "the rows where enemies enter");
}

TEST_F(FieldInViewTest, NothingOfTheOverlayLiesOverTheBase) {
  ExpectUncovered(BaseOnScreen(), false, "the base");
}

// Widgets may be drawn over this larger area as long as they let taps through to the units.
TEST_F(FieldInViewTest, NoWidgetTakesATapWhereUnitsFight) {
  const engine::Rect field =
      RowsOnScreen(battle().PositionInGrid({0, kActorSpawnY, 0})->Y, battle().MapRow() - 1);
  ExpectUncovered(field, true, "the field above the line where the own side comes on");
}

TEST_F(FieldInViewTest, ATapOnAUnitInTheTopRowsOpensThatUnitsDetail) {
  struct Case {
    engine::Vector3 at;
    int hp;
  };
  // Where the speed and settings buttons and the first hero icon used to be, and just come on.
  const Case cases[] = {{{1.8f, 4.7f, 0}, 71}, {{-2.2f, 4.5f, 0}, 72}, {{0, kEnemySpawnY, 0}, 73}};
  // Enemies from earlier rounds stay on the field, so each has its own hit points, 71 to 73, by
  // which the opened window shows whose detail it is.
  for (const Case& c : cases) {
    engine::Ref<BattleRole> enemy = Enemy(c.at, c.hp);
    driver().Step(1);
    ASSERT_TRUE(driver().TapWorld(enemy->Pos()));
    ASSERT_TRUE(Visible("BattleRoleWindow"))
        << "the tap at " << c.at.x << ", " << c.at.y << " reached no unit";
    const std::string hp = "生命值：" + std::to_string(c.hp) + "/" + std::to_string(c.hp);
    // Just the beginning is compared, as other text may follow. Both sizes are in bytes, so the
    // Chinese characters are cut at the right place.
    EXPECT_EQ(TextOf("BattleRoleWindow/Content/Attr/Text1").substr(0, hp.size()), hp);
    // The window has to be closed, or it could catch the next round's tap.
    ASSERT_TRUE(driver().Click(std::string(kScreen) + "/BattleRoleWindow/Content/CloseBtn"));
  }
}

TEST_F(FieldInViewTest, TheGroundCoversTheGridExactlyAndLiesUnderTheUnits) {
  engine::Ref<engine::GameObject> groundObject = battle().owner().Find("Ground");
  ASSERT_TRUE(groundObject);
  engine::Ref<engine::SpriteRenderer> ground = groundObject->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(ground && ground->sprite()) << "the ground's picture is generated with the others";
  const engine::Vector3 at = groundObject->position();
  const engine::Vector2 half = ground->sprite()->size * (0.5f / engine::SpriteRenderer::kPixelsPerUnit);
  const float halfCell = HalfCell();
  const engine::Vector3 lowest = battle().GridPosition(0, 0);
  // Columns and rows count from 0, so the last cell lies at one less than each count.
  const engine::Vector3 highest = battle().GridPosition(battle().MapCol() - 1, battle().MapRow() - 1);
  EXPECT_NEAR(at.x - half.x, lowest.x - halfCell, 1e-4);
  EXPECT_NEAR(at.y - half.y, lowest.y - halfCell, 1e-4);
  EXPECT_NEAR(at.x + half.x, highest.x + halfCell, 1e-4);
  EXPECT_NEAR(at.y + half.y, highest.y + halfCell, 1e-4);
  // The highest unit on the field draws first of all units.
  engine::Ref<BattleRole> top = Enemy({0, highest.y, 0});
  // The unit's pictures get a frame to take their sorting order. Since the highest unit draws
  // first, a ground below it lies below the others too.
  driver().Step(1);
  std::vector<engine::Ref<engine::SpriteRenderer>> pictures;
  top->owner().GetComponentsInChildren<engine::SpriteRenderer>(true, pictures);
  ASSERT_FALSE(pictures.empty());
  for (const engine::Ref<engine::SpriteRenderer>& picture : pictures)
    EXPECT_LT(ground->sortingOrder(), picture->sortingOrder()) << picture->owner().Path();
}

}  // namespace
}  // namespace screen_test
