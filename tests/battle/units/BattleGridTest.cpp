/*
 * Checks how a battle maps positions on the plane to the cells of a 25 by 51 grid, and how unit
 * registration, the warning cell and the range queries build on that mapping. Cells are 0.2 wide
 * and cell (12, 25) is centred on the origin, so the expected numbers follow from floor(x / 0.2 +
 * 12.5) for the column and floor(y / 0.2 + 25.5) for the row. SetPosition moves only the object:
 * tests that look at cells call SetBattleInGird afterwards, which updates the unit's cell pointer
 * and the cell's list, while the distance checks read the new position directly.
 */
#include <limits>
#include <string>
#include <vector>

#include "battle/units/UnitFixture.h"

namespace units_test {
namespace {

// NaN compares false with everything, so a clamp built from less-than and greater-than can let it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Converting an infinity to int is undefined in C++, so it has to be caught before a cell index is
// made from it.
constexpr float kInf = std::numeric_limits<float>::infinity();

// One point and its expected cell. When inGrid is false, column and row still hold what PosToX and
// PosToY return, which can lie just outside the grid, such as -1 or 25.
struct CellCase {
  std::string name;
  float x;
  float y;
  int column;
  int row;
  bool inGrid;
};

class CellOfPointTest : public UnitTest, public ::testing::WithParamInterface<CellCase> {};

// The precision decides the edge cases. In 32-bit float 5.1f / 0.2f rounds to 25.5, and adding
// 25.5 gives row 51, outside; in double the same two values give about 25.4999991 and row 50,
// inside.
TEST_P(CellOfPointTest, FloorsInThirtyTwoBitFloat) {
  const CellCase& c = GetParam();
  EXPECT_EQ(battle->PosToX(c.x), c.column);
  EXPECT_EQ(battle->PosToY(c.y), c.row);
  // PositionInGrid and OutGird have to agree: a point has a cell exactly when it does not count as
  // out.
  BattleGrid* cell = battle->PositionInGrid({c.x, c.y, 0});
  EXPECT_EQ(cell != nullptr, c.inGrid);
  EXPECT_EQ(battle->OutGird(engine::Vector3{c.x, c.y, 0}), !c.inGrid);
  if (cell) {
    EXPECT_EQ(cell->X, c.column);
    EXPECT_EQ(cell->Y, c.row);
  }
}

// GoogleTest builds test names from the name field, so it must be unique in the list and made of
// letters, digits or underscores. Positive infinity gives column -1 like NaN does, whereas the
// finite 2.5 gives 25.
INSTANTIATE_TEST_SUITE_P(Cases, CellOfPointTest,
                         ::testing::Values(CellCase{"Origin", 0, 0, 12, 25, true},
                                           CellCase{"OnABoundaryGoesUp", 0.1f, 0, 13, 25, true},
                                           CellCase{"JustLeftOfCentre", -0.1f, 0, 12, 25, true},
                                           CellCase{"LeftCentre", -2.4f, 0, 0, 25, true},
                                           CellCase{"RightCentre", 2.4f, 0, 24, 25, true},
                                           CellCase{"EnemySpawnLine", 0, 4.9f, 12, 50, true},
                                           CellCase{"OwnSpawnLine", 0, -3, 12, 10, true},
                                           CellCase{"LeftOfTheGrid", -2.51f, 0, -1, 25, false},
                                           CellCase{"RightEdgeBelongsOutside", 2.5f, 0, 25, 25, false},
                                           CellCase{"AboveTheGrid", 0, 5.1f, 12, 51, false},
                                           CellCase{"NotANumber", kNaN, kNaN, -1, -1, false},
                                           CellCase{"Infinite", kInf, -kInf, -1, -1, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UnitTest, CellCentresAndTheGrownRectangle) {
  EXPECT_EQ(battle->MapCol(), 25);
  EXPECT_EQ(battle->MapRow(), 51);
  const engine::Vector3 centre = battle->GridPosition(12, 25);
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  // Column 0 is 12 cells left of the middle, -12 × 0.2 = -2.4, and row 0 is 25 cells below it, -25
  // × 0.2 = -5.
  EXPECT_FLOAT_EQ(battle->GridPosition(0, 0).x, -2.4f);
  EXPECT_FLOAT_EQ(battle->GridPosition(0, 0).y, -5);
  EXPECT_TRUE(battle->GridInRange(24, 50));
  EXPECT_FALSE(battle->GridInRange(25, 0));
  EXPECT_FALSE(battle->GridInRange(0, -1));
  // The rectangle reaches half a cell past the outer centres, to 2.5 and 5.1. Its bounds are
  // included here, although y 5.1 maps to row 51 and so has no cell. The third argument widens it:
  // 0.2 moves the left edge to -2.7, which lets -2.6 in.
  EXPECT_TRUE(battle->InGridRange(-2.5f, 5.1f, 0)) << "bounds included";
  EXPECT_FALSE(battle->InGridRange(-2.6f, 0, 0));
  EXPECT_TRUE(battle->InGridRange(-2.6f, 0, 0.2f));
  EXPECT_FALSE(battle->InGridRange(kNaN, 0, 1));
}

TEST_F(UnitTest, AUnitRegistersInTheCellUnderItAndLeavesItWhenItWalksOut) {
  engine::Ref<BattleRole> unit = Actor({0.1f, 4.9f, 0});
  ASSERT_NE(unit->BattleGrid, nullptr);
  EXPECT_EQ(unit->BattleGrid->X, 13);
  EXPECT_EQ(unit->BattleGrid->Y, 50);
  // Kept because the unit's own pointer becomes null below, and the old cell's list still has to
  // be checked.
  BattleGrid* first = unit->BattleGrid;
  unit->owner().SetPosition({3, 0, 0});
  battle->SetBattleInGird(*unit);
  EXPECT_EQ(unit->BattleGrid, nullptr);
  EXPECT_TRUE(first->BattleRoles.empty());
  EXPECT_FALSE(battle->FindOne(*unit, 10, TargetCamp::全部, false)) << "a unit in no cell finds nobody";
  // For a unit, OutGird does more than answer: it reports that the unit was out and also moves it
  // back. Registration is a separate step, hence the second SetBattleInGird before asking again.
  EXPECT_TRUE(battle->OutGird(*unit));
  EXPECT_FLOAT_EQ(unit->Pos().x, 2.4f) << "put back on the nearest edge cell";
  EXPECT_FLOAT_EQ(unit->Pos().y, 0);
  battle->SetBattleInGird(*unit);
  EXPECT_FALSE(battle->OutGird(*unit));
}

// The order of a cell's list is part of the contract: registering moves a unit to the back, even
// when its cell stays the same, and must not leave a duplicate behind.
TEST_F(UnitTest, RegisteringAgainInTheSameCellPutsTheUnitAtTheBackOfIt) {
  // All three in cell (12, 20), low enough to be a warning cell.
  engine::Ref<BattleRole> a = Actor({0, -1, 0});
  engine::Ref<BattleRole> b = Actor({0.05f, -1, 0});
  engine::Ref<BattleRole> c = Enemy({-0.05f, -0.95f, 0});
  BattleGrid* cell = a->BattleGrid;
  ASSERT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{a, b, c}));

  battle->SetBattleInGird(*a);
  EXPECT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{b, c, a}));
  battle->SetBattleInGird(*a);
  EXPECT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{b, c, a})) << "already at the back";
  // Choosing a spawn position uses up the warning cell, so a non-null value afterwards can only
  // come from the enemy registering again.
  battle->ActorCreatePosition();
  ASSERT_EQ(battle->WarningGrid(), nullptr) << "a spawn took the warning cell";
  // Still the same cell: 0.08 / 0.2 + 12.5 = 12.9 gives column 12, and -1.05 / 0.2 + 25.5 = 20.25
  // gives row 20.
  c->owner().SetPosition({0.08f, -1.05f, 0});
  battle->SetBattleInGird(*c);
  EXPECT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{b, a, c})) << "moved within the cell";
  EXPECT_EQ(battle->WarningGrid(), cell) << "an enemy staying in its cell offers it again";

  a->owner().SetPosition({0.5f, -1, 0});
  battle->SetBattleInGird(*a);
  EXPECT_EQ(a->BattleGrid->X, 15);
  EXPECT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{b, c})) << "left for another column";
  a->owner().SetPosition({0, -1, 0});
  battle->SetBattleInGird(*a);
  EXPECT_EQ(a->BattleGrid, cell) << "and back where it first stood";
  EXPECT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{b, c, a}));

  // Only b registers again after the clearing, so a list holding b alone shows that a and c were
  // dropped too.
  battle->ClearGrids();
  battle->SetBattleInGird(*b);
  EXPECT_EQ(cell->BattleRoles, (std::vector<engine::Ref<BattleRole>>{b})) << "a cleared cell takes it back";
  EXPECT_EQ(b->BattleGrid, cell);
}

struct OutCase {
  std::string name;
  engine::Vector3 pos;
  float x;
  float y;
};

class OutOfGridTest : public UnitTest, public ::testing::WithParamInterface<OutCase> {};

// Positions come back as cell centres, so the extremes are 2.4 and 5 rather than the outer edges
// 2.5 and 5.1. z is reset to 0 as well, as the 3 in the first case shows.
TEST_P(OutOfGridTest, IsClampedOntoTheGridNeverIndexedOutside) {
  const OutCase& c = GetParam();
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  unit->owner().SetPosition(c.pos);
  battle->SetBattleInGird(*unit);
  EXPECT_EQ(unit->BattleGrid, nullptr);
  EXPECT_TRUE(battle->OutGird(*unit));
  EXPECT_FLOAT_EQ(unit->Pos().x, c.x);
  EXPECT_FLOAT_EQ(unit->Pos().y, c.y);
  EXPECT_FLOAT_EQ(unit->Pos().z, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfGridTest,
                         ::testing::Values(OutCase{"FarCorner", {9, -9, 3}, 2.4f, -5},
                                           OutCase{"FarOtherCorner", {-1e30f, 1e30f, 0}, -2.4f, 5},
                                           OutCase{"NotANumberGoesToTheMiddle", {kNaN, kNaN, 0}, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// Lower means a smaller y. The enemy at y 1 takes over from the one at y 2, while the own unit at
// y -4 is lower still and is ignored.
TEST_F(UnitTest, TheWarningCellIsTheLowestAnEnemyEnteredAndKeepsTheFirstOfARow) {
  engine::Ref<BattleRole> a = Enemy({0, 2, 0});
  BattleGrid* first = a->BattleGrid;
  EXPECT_EQ(battle->WarningGrid(), first);
  Enemy({1, 2, 0});
  EXPECT_EQ(battle->WarningGrid(), first) << "the same row does not replace it";
  Actor({0, -4, 0});
  EXPECT_EQ(battle->WarningGrid(), first) << "own units offer nothing";
  engine::Ref<BattleRole> low = Enemy({-1, 1, 0});
  EXPECT_EQ(battle->WarningGrid(), low->BattleGrid);
}

// Against the base, x plays no part: the enemy stands 2 off centre both times, and with a reach of
// 0.5 it fails at y -2.4 and passes at y -2.5. Against another unit the ordinary distance applies.
TEST_F(UnitTest, AgainstTheBaseOnlyTheAttackersHeightCounts) {
  const engine::Ref<engine::GameObject> object =
      engine::GameObject::Create("Importent", battle->gameObject());
  engine::Ref<BattleRole> base = object->AddComponent<BattleRole>();
  base->Init(0, 0, Camp::我方, BattleRoleType::小兵, nullptr);
  // Role 4 reaches 1.0; with 50 off its range it reaches 0.5.
  engine::Ref<BattleRole> enemy = Enemy({2, -2.4f, 0});
  Give(*enemy, PassiveType::攻击范围, -50);
  EXPECT_FALSE(battle->InAtkRange(*enemy, *base));
  enemy->owner().SetPosition({-2, -2.5f, 0});
  EXPECT_TRUE(battle->InAtkRange(*enemy, *base));
  engine::Ref<BattleRole> other = Actor({-2, -2, 0});
  EXPECT_TRUE(battle->InAtkRange(*enemy, *other)) << "0.5 away, bounds included";
  other->owner().SetPosition({-2, -1.99f, 0});
  EXPECT_FALSE(battle->InAtkRange(*enemy, *other));
}

// The offsets 0.75 and 1 give a distance of exactly 1.25, and these values are exact in binary, so
// the included bound is tested without rounding error.
TEST_F(UnitTest, RangeTestsUseThePlaneOnly) {
  engine::Ref<BattleRole> a = Actor({0, 0, 0});
  engine::Ref<BattleRole> b = Enemy({0.75f, 1, 5});
  EXPECT_TRUE(battle->InRange(*a, *b, 1.25f)) << "bounds included, z ignored";
  EXPECT_FALSE(battle->InRange(*a, *b, 1.24f));
  EXPECT_TRUE(battle->InRange(a, b, 1.25f));
  EXPECT_FALSE(battle->InRange(a, engine::Ref<BattleRole>(), 100)) << "a gone unit is in nobody's range";
  // Distance returns the square, 0.75² + 1² = 1.5625, so it must not be compared with a plain
  // range.
  EXPECT_FLOAT_EQ(UnityUtils::Distance(*a, *b), 1.5625f);
}

// For the own side 1.5 acts as a minimum: a reach of 1.0 gives 1.5, but a reach of 3.0 stays 3.0.
// The enemy gets its plain reach of 1.0.
TEST_F(UnitTest, HatedRangeBySide) {
  engine::Ref<BattleRole> actor = Actor({0, 0, 0});
  engine::Ref<BattleRole> enemy = Enemy({0, 1, 0});
  EXPECT_FLOAT_EQ(battle->GetHatedRange(*actor), 1.5f);
  EXPECT_FLOAT_EQ(battle->GetHatedRange(*enemy), 1.0f);
  Give(*actor, PassiveType::攻击范围, 200);
  EXPECT_FLOAT_EQ(battle->GetHatedRange(*actor), 3.0f);
}

TEST_F(UnitTest, WaitingAreaIsWithinTwoTenthsOfTheLine) {
  // Queued before the unit is made, because its waiting line is drawn during creation; 20 tenths
  // is 2.0. Then 2.15 is 0.15 away and inside, and 1.75 is 0.25 away and outside.
  random.PushInt(20);
  engine::Ref<BattleRole> unit = Actor({0, 2.15f, 0});
  ASSERT_FLOAT_EQ(unit->WaitPosY(), 2.0f);
  EXPECT_TRUE(battle->InWaitingArea(*unit));
  unit->owner().SetPosition({0, 1.75f, 0});
  EXPECT_FALSE(battle->InWaitingArea(*unit));
}

struct SquareCase {
  std::string name;
  engine::Vector3 pos;
  float range;
  size_t cells;
};

class RangeCellsTest : public UnitTest, public ::testing::WithParamInterface<SquareCase> {};

// The range is turned into whole cells on both sides of the unit's own. 0.6 is 3 cells, so 7 × 7 =
// 49; 1.5 is 7.5 cells, taken as 8, so 17 × 17 = 289. In the corner just 4 × 4 remain.
TEST_P(RangeCellsTest, TheSquareIsClampedToTheGrid) {
  const SquareCase& c = GetParam();
  engine::Ref<BattleRole> unit = Actor(c.pos);
  std::vector<BattleGrid*> cells;
  battle->GetRangeGirds(*unit, c.range, cells);
  EXPECT_EQ(cells.size(), c.cells);
  for (size_t i = 1; i < cells.size(); ++i) {
    const bool ordered =
        cells[i - 1]->X < cells[i]->X || (cells[i - 1]->X == cells[i]->X && cells[i - 1]->Y < cells[i]->Y);
    ASSERT_TRUE(ordered) << "column outer, row inner, ascending";
  }
}

// Infinity covers the whole grid, while a NaN range shrinks to the unit's own cell.
INSTANTIATE_TEST_SUITE_P(Cases, RangeCellsTest,
                         ::testing::Values(SquareCase{"SixTenths", {0, 0, 0}, 0.6f, 49},
                                           SquareCase{"OneAndAHalf", {0, 0, 0}, 1.5f, 289},
                                           SquareCase{"AtACorner", {-2.4f, -5, 0}, 0.6f, 16},
                                           SquareCase{
                                               "HugeRangeCoversTheGridOnce", {0, 0, 0}, 99.99f, 25 * 51},
                                           SquareCase{"InfiniteRange", {0, 0, 0}, kInf, 25 * 51},
                                           SquareCase{"NotANumberRange", {0, 0, 0}, kNaN, 1}),
                         [](const auto& info) { return info.param.name; });

// The point overload clamps the corners of the square and then maps them to cells. The vector is
// reused, so the counts also show that a call replaces the old content. A NaN point gives no
// cells, unlike a NaN range around a unit.
TEST_F(UnitTest, CellsAroundAPointAreClampedToTheCentres) {
  std::vector<BattleGrid*> cells;
  battle->GetRangeGirds(engine::Vector3{0, 0, 0}, 0.2f, cells);
  EXPECT_EQ(cells.size(), 9u) << "columns 11..13, rows 24..26";
  battle->GetRangeGirds(engine::Vector3{-2.4f, 5, 0}, 0.25f, cells);
  EXPECT_EQ(cells.size(), 4u) << "x -2.65 clamped to -2.4: columns 0..1; y 5.25 clamped to 5: rows 49..50";
  battle->GetRangeGirds(engine::Vector3{kNaN, 0, 0}, 1, cells);
  EXPECT_TRUE(cells.empty());
}

// A Battle added as a bare component has had no grid built, so the queries must cope with missing
// cells.
TEST_F(UnitTest, ABattleWithoutItsGridAnswersNoCell) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("Other");
  Battle& bare = *object->AddComponent<Battle>();
  std::vector<BattleGrid*> cells;
  EXPECT_EQ(bare.PositionInGrid({0, 0, 0}), nullptr);
  bare.GetRangeGirds(engine::Vector3{0, 0, 0}, 1, cells);
  EXPECT_TRUE(cells.empty());
  bare.RectangleGrids({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, cells);
  EXPECT_TRUE(cells.empty());
}

// Corners are reduced to their smallest and largest x and y: -0.05 to 0.45 and 0 to 0.45 here. The
// result can therefore include cells that the tilted rectangle itself does not touch.
TEST_F(UnitTest, RectangleCellsAreTheBoundingBoxOfTheCorners) {
  std::vector<BattleGrid*> cells;
  battle->RectangleGrids({0, 0, 0}, {0.45f, 0.05f, 0}, {0.35f, 0.45f, 0}, {-0.05f, 0.35f, 0}, cells);
  // Columns 12..14, rows 25..27.
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells.front()->X, 12);
  EXPECT_EQ(cells.front()->Y, 25);
  EXPECT_EQ(cells.back()->X, 14);
  EXPECT_EQ(cells.back()->Y, 27);
  battle->RectangleGrids({2.25f, 4.75f, 0}, {9, 4.75f, 0}, {9, 9, 0}, {2.25f, 9, 0}, cells);
  EXPECT_EQ(cells.size(), 4u) << "clamped to columns 23..24 and rows 49..50";
  // One NaN coordinate in one corner is enough to give an empty result.
  battle->RectangleGrids({kNaN, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, cells);
  EXPECT_TRUE(cells.empty());
}

// The corner order matters: the same square and the same inner point give true one way round and
// false the other.
TEST_F(UnitTest, PointInBoxIsStrictlyInsideACounterClockwiseQuad) {
  const engine::Vector3 p1{0, 0, 0}, p2{1, 0, 0}, p3{1, 1, 0}, p4{0, 1, 0};
  EXPECT_TRUE(Battle::PointInBox({0.5f, 0.5f, 0}, p1, p2, p3, p4));
  EXPECT_FALSE(Battle::PointInBox({1, 0.5f, 0}, p1, p2, p3, p4)) << "on an edge is outside";
  EXPECT_FALSE(Battle::PointInBox({0.5f, 0.5f, 0}, p1, p4, p3, p2)) << "clockwise is never inside";
}

}  // namespace
}  // namespace units_test
