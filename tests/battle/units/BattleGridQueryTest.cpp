#include <string>
#include <vector>

#include "battle/units/UnitFixture.h"
#include "engine/Scene.h"

namespace units_test {
namespace {

using Refs = std::vector<engine::Ref<BattleRole>>;

// The asker stands on the centre of cell (12, 25); cells span 0.2 with boundaries at ±0.1.
class GridQueryTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    asker = Actor({0, 0, 0});
  }
  void Hide(const engine::Ref<BattleRole>& unit) { unit->InvisibleSkills.push_back({1, 1}); }

  engine::Ref<BattleRole> asker;
};

TEST_F(GridQueryTest, FindOneTakesTheNearestCellByManhattanDistanceNotByThePlane) {
  // Manhattan 1, 0.29 away, against Manhattan 2 (diagonal), 0.21 away.
  engine::Ref<BattleRole> side = Enemy({0.29f, 0, 0});
  Enemy({0.15f, 0.15f, 0});
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, false), side);
}

TEST_F(GridQueryTest, FindOneKeepsTheFixedOrderAmongCellsOfOneDistance) {
  // Both at Manhattan 1: the cell above (offset 0, +1) comes before the cell to the right (+1, 0)
  // even though the unit on the right is nearer.
  engine::Ref<BattleRole> above = Enemy({0, 0.29f, 0});
  Enemy({0.1f, 0, 0});
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, false), above);
}

TEST_F(GridQueryTest, FindOneTakesTheFirstRegisteredOfACell) {
  engine::Ref<BattleRole> first = Enemy({0.05f, 0.25f, 0});
  engine::Ref<BattleRole> second = Enemy({-0.05f, 0.25f, 0});
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, false), first);
  battle->SetBattleInGird(*first);
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, false), second)
      << "registering again goes to the end";
}

TEST_F(GridQueryTest, FindOneSkipsTheGoneTheDeadTheHiddenAndTheOutOfRange) {
  engine::Ref<BattleRole> dead = Enemy({0, 0.05f, 0});
  dead->Dead();
  Hide(Enemy({0, -0.05f, 0}));
  Enemy({0.59f, 0.59f, 0});  // in a scanned cell but 0.83 away
  Actor({0.05f, 0, 0});
  EXPECT_FALSE(battle->FindOne(*asker, 0.6f, TargetCamp::敌方, false));
  engine::Ref<BattleRole> far = Enemy({0.5f, 0.3f, 0});
  EXPECT_EQ(battle->FindOne(*asker, 0.6f, TargetCamp::敌方, false), far);
}

TEST_F(GridQueryTest, FindOneCampFilterIsRelativeToTheAsker) {
  engine::Ref<BattleRole> friendNear = Actor({0.3f, 0, 0});
  engine::Ref<BattleRole> enemy = Enemy({0.6f, 0, 0});
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::我方, false), asker) << "itself, unless ignored";
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::我方, true), friendNear);
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, true), enemy);
  EXPECT_EQ(battle->FindOne(*enemy, 1, TargetCamp::敌方, true), friendNear);
  EXPECT_EQ(battle->FindOne(*enemy, 0.2f, TargetCamp::全部, false), enemy);
}

TEST_F(GridQueryTest, AUnitDestroyedMidQueryIsSkippedAndLeavesItsCell) {
  engine::Ref<BattleRole> doomed = Enemy({0.3f, 0, 0});
  engine::Ref<BattleRole> next = Enemy({0.6f, 0, 0});
  BattleGrid* cell = doomed->BattleGrid;
  engine::Destroy(doomed->gameObject());
  EXPECT_FALSE(doomed) << "the handle tests false as soon as destruction is asked";
  EXPECT_TRUE(UnityUtils::IsDisappear(doomed));
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, false), next);
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(cell->BattleRoles.empty()) << "gone from its cell once destroyed";
  EXPECT_EQ(battle->FindOne(*asker, 1, TargetCamp::敌方, false), next);
}

TEST_F(GridQueryTest, TheDisappearTestCountsInvisibilityOnlyWhenAsked) {
  engine::Ref<BattleRole> unit = Enemy({1, 0, 0});
  EXPECT_FALSE(UnityUtils::IsDisappear(unit, true));
  Hide(unit);
  EXPECT_TRUE(UnityUtils::IsDisappear(unit, true));
  EXPECT_FALSE(UnityUtils::IsDisappear(unit, false));
  unit->Dead();
  EXPECT_TRUE(UnityUtils::IsDisappear(unit, false));
  EXPECT_TRUE(UnityUtils::IsDisappear(engine::Ref<BattleRole>()));
}

TEST_F(GridQueryTest, FindTreatmentOneTakesTheMostWoundedAndTheFirstOfEqualLoss) {
  engine::Ref<BattleRole> near = Actor({0, 0.3f, 0});
  engine::Ref<BattleRole> far = Actor({0.6f, 0.6f, 0});
  engine::Ref<BattleRole> enemy = Enemy({0.3f, 0, 0});
  Wound(*enemy, 900);
  EXPECT_FALSE(battle->FindTreatmentOne(*asker, 1.5f, TargetCamp::我方)) << "nobody of its side is hurt";
  Wound(*far, 100);
  Wound(*near, 100);
  EXPECT_EQ(battle->FindTreatmentOne(*asker, 1.5f, TargetCamp::我方), near)
      << "equal loss: first in scan order";
  Wound(*far, 1);
  EXPECT_EQ(battle->FindTreatmentOne(*asker, 1.5f, TargetCamp::我方), far);
  Wound(*asker, 500);
  EXPECT_EQ(battle->FindTreatmentOne(*asker, 1.5f, TargetCamp::我方), asker) << "the healer itself";
  EXPECT_EQ(battle->FindTreatmentOne(*asker, 1.5f, TargetCamp::敌方), enemy);
  EXPECT_EQ(battle->FindTreatmentOne(*asker, 0.2f, TargetCamp::全部), asker) << "the enemy is beyond 0.2";
}

TEST_F(GridQueryTest, FindTreatmentOneOfASideListKeepsTheHiddenAndSkipsTheDead) {
  engine::Ref<BattleRole> hidden = Actor({2, 4, 0});
  engine::Ref<BattleRole> dead = Actor({-2, -4, 0});
  engine::Ref<BattleRole> enemy = Enemy({1, 1, 0});
  Wound(*dead, 2000);
  Wound(*enemy, 10);
  EXPECT_FALSE(battle->FindTreatmentOne(TargetCamp::我方));
  Hide(hidden);
  Wound(*hidden, 30);
  Wound(*asker, 30);
  EXPECT_EQ(battle->FindTreatmentOne(TargetCamp::我方), asker) << "equal loss: first in list order";
  Wound(*hidden, 1);
  EXPECT_EQ(battle->FindTreatmentOne(TargetCamp::我方), hidden);
  EXPECT_EQ(battle->FindTreatmentOne(TargetCamp::敌方), enemy);
  EXPECT_FALSE(battle->FindTreatmentOne(TargetCamp::全部));
}

TEST_F(GridQueryTest, FindAllListsInCellOrderThenRegistrationOrder) {
  engine::Ref<BattleRole> right = Enemy({0.25f, 0, 0});
  engine::Ref<BattleRole> leftHigh = Enemy({-0.25f, 0.25f, 0});
  engine::Ref<BattleRole> leftLow = Enemy({-0.25f, -0.25f, 0});
  engine::Ref<BattleRole> leftLow2 = Enemy({-0.26f, -0.25f, 0});
  Hide(Enemy({0, 0.25f, 0}));
  Enemy({1, 1, 0});  // beyond the range
  Refs found;
  battle->FindAll(*asker, 0.5f, TargetCamp::敌方, nullptr, found);
  EXPECT_EQ(found, (Refs{leftLow, leftLow2, leftHigh, right}));
  const Refs ignore{leftLow2};
  battle->FindAll(*asker, 0.5f, TargetCamp::全部, &ignore, found);
  EXPECT_EQ(found, (Refs{leftLow, leftHigh, asker, right})) << "itself included when its camp is kept";
}

TEST_F(GridQueryTest, FindAllAroundAPointUsesAbsoluteCampsAndMayKeepTheHidden) {
  engine::Ref<BattleRole> enemy = Enemy({0.05f, 0, 0});
  Hide(enemy);
  Refs found;
  battle->FindAll(engine::Vector3{0, 0, 0}, 0.2f, TargetCamp::全部, nullptr, true, found);
  EXPECT_EQ(found, (Refs{asker, enemy}));
  battle->FindAll(engine::Vector3{0, 0, 0}, 0.2f, TargetCamp::全部, nullptr, false, found);
  EXPECT_EQ(found, (Refs{asker}));
  battle->FindAll(engine::Vector3{0, 0, 0}, 0.2f, TargetCamp::敌方, nullptr, true, found);
  EXPECT_EQ(found, (Refs{enemy})) << "敌方 keeps camp-敌方 units";
  battle->FindAll(engine::Vector3{9, 9, 0}, 0.2f, TargetCamp::全部, nullptr, true, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(GridQueryTest, FindSeveralDrawsWithoutReplacementWhenThereAreMore) {
  Refs all;
  for (int i = 0; i < 5; ++i) all.push_back(Enemy({-0.4f + 0.2f * static_cast<float>(i), 0.25f, 0}));
  random.PushInt(4);
  random.PushInt(0);
  random.PushInt(1);
  Refs found;
  battle->FindSeveral(*asker, 1, TargetCamp::敌方, 3, nullptr, found);
  EXPECT_EQ(found, (Refs{all[4], all[0], all[2]})) << "draw order; each draw from what is left";
  battle->FindSeveral(*asker, 1, TargetCamp::敌方, 5, nullptr, found);
  EXPECT_EQ(found, all);
}

TEST_F(GridQueryTest, FindSeveralWithFewCandidatesReturnsThemAll) {
  engine::Ref<BattleRole> a = Enemy({-0.25f, 0, 0});
  engine::Ref<BattleRole> b = Enemy({0.25f, 0, 0});
  Refs found;
  battle->FindSeveral(*asker, 1, TargetCamp::敌方, 3, nullptr, found);
  EXPECT_EQ(found, (Refs{a, b}));
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(GridQueryTest, FindRandomPicksFromOneSideListUntested) {
  EXPECT_FALSE(battle->FindRandom(*asker, TargetCamp::敌方)) << "no enemy yet";
  engine::Ref<BattleRole> e0 = Enemy({1, 1, 0});
  engine::Ref<BattleRole> e1 = Enemy({1, 2, 0});
  engine::Ref<BattleRole> a1 = Actor({-1, 0, 0});
  e1->Dead();
  random.PushInt(1);
  EXPECT_EQ(battle->FindRandom(*asker, TargetCamp::敌方), e1) << "a dead unit may be drawn";
  random.PushInt(1);
  EXPECT_EQ(battle->FindRandom(*asker, TargetCamp::我方), a1);
  random.PushInt(0);
  EXPECT_EQ(battle->FindRandom(*e0, TargetCamp::敌方), asker);
  random.PushInt(1);
  random.PushInt(0);
  EXPECT_EQ(battle->FindRandom(*asker, TargetCamp::全部), e0) << "the list is drawn first";
}

TEST_F(GridQueryTest, NearestBattleRoleIsTheClosestLivingOtherAndTheFirstOfEquals) {
  EXPECT_FALSE(battle->NearestBattleRole(*asker, Camp::我方));
  engine::Ref<BattleRole> left = Actor({-1, 0, 0});
  Actor({1, 0, 0});
  engine::Ref<BattleRole> dead = Actor({0.1f, 0, 0});
  dead->Dead();
  EXPECT_EQ(battle->NearestBattleRole(*asker, Camp::我方), left);
  engine::Ref<BattleRole> enemy = Enemy({4, 4, 0});
  EXPECT_EQ(battle->NearestBattleRole(*asker, Camp::敌方), enemy);
}

}  // namespace
}  // namespace units_test
