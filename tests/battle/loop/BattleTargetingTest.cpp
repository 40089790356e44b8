/*
 * Places units by hand on a battle field, runs a target search for one of them and reads the
 * chosen target back through HatedBattleRole. The tests cover the ordinary search for enemies,
 * troops and healers, the separate search for charmed units, and the random pick of another own
 * unit. A search depends on the unit's present target and on the global random generator, so tests
 * of chance seed the generator and, where an old target could be kept, clear it first. The last
 * two tests follow the indices that share the searching out among the units, frame by frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/support/UnitFixture.h"
#include "battle/units/BattleRole.h"
#include "engine/Random.h"
#include "foundation/Param.h"

namespace {

using battle_test::kEnemy;
using battle_test::kHealer;
using battle_test::kTroop;

class BattleTargetingTest : public battle_test::UnitTest {
 protected:
  void Charm(const engine::Ref<BattleRole>& unit) { unit->AddBuff(Buff{BuffType::魅惑, 1, 100, 99}); }
};

// The near unit is 0.6 away and the far one about 3.7, so a search by distance would pick the near
// one for every seed. The loop stops once both have been picked, or after 40 seeds.
TEST_F(BattleTargetingTest, AnEnemyInTheLowerHalfPicksARandomOwnUnitEvenPastANearerOne) {
  engine::Ref<BattleRole> enemy = Enemy({0, -1, 0});
  engine::Ref<BattleRole> nearBy = Actor(kTroop, {0, -1.6f, 0});
  engine::Ref<BattleRole> farAway = Actor(kTroop, {2.2f, 2, 0});
  std::set<BattleRole*> picked;
  for (uint64_t seed = 1; seed <= 40 && picked.size() < 2; ++seed) {
    engine::GameRandom().Seed(seed);
    // Each seed needs a fresh search; a target kept from the round before would hide the random
    // pick.
    enemy->SetHatedBattleRole(nullptr);
    battle().FindNormalHatedBattleRole(*enemy);
    ASSERT_TRUE(enemy->HatedBattleRole());
    picked.insert(enemy->HatedBattleRole().get());
  }
  // Comparing whole sets also rules out the base: had it been picked, the set would hold a pointer
  // that is neither unit.
  EXPECT_EQ(picked, (std::set<BattleRole*>{nearBy.get(), farAway.get()}));
}

// The near unit is 1.2 away, inside 1.5, and the other about 4.6. Ten seeds give the same answer,
// which shows that chance plays no part here.
TEST_F(BattleTargetingTest, AnEnemyInTheUpperHalfPrefersOwnUnitsWithinOnePointFive) {
  engine::Ref<BattleRole> enemy = Enemy({0, 2, 0});
  engine::Ref<BattleRole> within = Actor(kTroop, {0, 0.8f, 0});
  Actor(kTroop, {2.2f, -2, 0});
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::GameRandom().Seed(seed);
    enemy->SetHatedBattleRole(nullptr);
    battle().FindNormalHatedBattleRole(*enemy);
    EXPECT_EQ(enemy->HatedBattleRole(), within);
  }
}

TEST_F(BattleTargetingTest, AnEnemyWithNobodyNearTakesTheBaseOnlyWithinReach) {
  engine::Ref<BattleRole> high = Enemy({0, 2, 0});
  // With no own unit on the field and the base too far off, the search leaves the target null, so
  // callers have to expect a unit without one.
  battle().FindNormalHatedBattleRole(*high);
  EXPECT_FALSE(high->HatedBattleRole());
  // Range 0.5 reaches the base from y = -2.5 down.
  engine::Ref<BattleRole> low = Enemy({0, -2.5f, 0});
  battle().FindNormalHatedBattleRole(*low);
  EXPECT_EQ(low->HatedBattleRole(), battle().ImportentBattleRole());
}

TEST_F(BattleTargetingTest, AnEnemyOnTheBaseTurnsToAnOwnUnitWhenThereIsOne) {
  engine::Ref<BattleRole> enemy = Enemy({0, -2.5f, 0});
  enemy->SetHatedBattleRole(battle().ImportentBattleRole());
  // The base stays the target while the own side has no unit. Once a troop stands on the field the
  // base gives way, though it is still in reach and the troop is about 4.9 away.
  battle().FindNormalHatedBattleRole(*enemy);
  EXPECT_EQ(enemy->HatedBattleRole(), battle().ImportentBattleRole());
  engine::Ref<BattleRole> actor = Actor(kTroop, {2, 2, 0});
  battle().FindNormalHatedBattleRole(*enemy);
  EXPECT_EQ(enemy->HatedBattleRole(), actor);
}

// Both enemies are 0.8 from the troop, so the tie is settled by list order: an equal distance
// replaces the earlier find. Changing that comparison or the order of the list changes the target.
TEST_F(BattleTargetingTest, OfTwoEnemiesEquallyNearAnOwnUnitTheLaterOneFoundWins) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 1, 0});
  engine::Ref<BattleRole> left = Enemy({-0.8f, 1, 0});
  engine::Ref<BattleRole> right = Enemy({0.8f, 1, 0});
  battle().FindNormalHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), right) << "the within-1.2 list runs column by column, left to right";
  (void)left;
}

// The enemy is about 6.3 away, well past 1.2. Being the sole entry in the list it is a certain
// pick, so no seed is needed.
TEST_F(BattleTargetingTest, AnOwnUnitWithNobodyNearTakesARandomEnemyOfTheList) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, -2, 0});
  engine::Ref<BattleRole> enemy = Enemy({2, 4, 0});
  battle().FindNormalHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), enemy);
}

// Enemies are added one at a time, at distances 2, 0.3 and 0.1, with a search after each. The
// first is out of range and is replaced by the second; the second is in range and stays, although
// the third is nearer.
TEST_F(BattleTargetingTest, ATargetInRangeIsKeptAndOneOutOfRangeGivesWayToANearerEnemy) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 1, 0});
  engine::Ref<BattleRole> far = Enemy({0, 3, 0});
  actor->SetHatedBattleRole(far);
  battle().FindNormalHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), far) << "nothing else in range";
  engine::Ref<BattleRole> close = Enemy({0.3f, 1, 0});
  battle().FindNormalHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), close);
  engine::Ref<BattleRole> closer = Enemy({0.1f, 1, 0});
  battle().FindNormalHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), close) << "a target in range is kept";
  (void)closer;
}

// The losses compared are 20 against 0, then 20 against 20, then 20 against 21. The strict
// comparison stops a healer from switching back and forth between equally wounded units.
TEST_F(BattleTargetingTest, AHealerKeepsItsPatientUnlessAnotherLostStrictlyMore) {
  engine::Ref<BattleRole> healer = Actor(kHealer, {0, 0, 0});
  engine::Ref<BattleRole> patient = Actor(kTroop, {0.5f, 0, 0});
  engine::Ref<BattleRole> other = Actor(kTroop, {-0.5f, 0, 0});
  patient->AddHp(-20, nullptr);
  battle().FindNormalHatedBattleRole(*healer);
  EXPECT_EQ(healer->HatedBattleRole(), patient);
  other->AddHp(-20, nullptr);
  battle().FindNormalHatedBattleRole(*healer);
  EXPECT_EQ(healer->HatedBattleRole(), patient) << "an equal loss does not switch";
  other->AddHp(-1, nullptr);
  battle().FindNormalHatedBattleRole(*healer);
  EXPECT_EQ(healer->HatedBattleRole(), other);
}

TEST_F(BattleTargetingTest, AHealerDoesNotHealAnInvisibleAlly) {
  engine::Ref<BattleRole> healer = Actor(kHealer, {0, 0, 0});
  engine::Ref<BattleRole> hidden = Actor(kTroop, {0.5f, 0, 0});
  hidden->AddHp(-20, nullptr);
  hidden->InvisibleSkills.push_back({1, 1});
  battle().FindNormalHatedBattleRole(*healer);
  EXPECT_NE(healer->HatedBattleRole(), hidden);
  // Setting the target by hand goes round the search, so the refusal has to come from the role's
  // own setter or getter.
  healer->SetHatedBattleRole(hidden);
  EXPECT_FALSE(healer->HatedBattleRole()) << "an invisible unit counts as gone";
}

// Both wounded units are more than 7 away. The losses are 5 and 50, and the larger one decides.
TEST_F(BattleTargetingTest, AHealerWithNobodyInRangeTakesTheMostWoundedOfItsSide) {
  engine::Ref<BattleRole> healer = Actor(kHealer, {-2.4f, -3, 0});
  engine::Ref<BattleRole> light = Actor(kTroop, {2.4f, 3, 0});
  engine::Ref<BattleRole> heavy = Actor(kTroop, {2.2f, 3, 0});
  light->AddHp(-5, nullptr);
  heavy->AddHp(-50, nullptr);
  battle().FindNormalHatedBattleRole(*healer);
  EXPECT_EQ(healer->HatedBattleRole(), heavy);
}

TEST_F(BattleTargetingTest, ACharmedUnitAttacksItsOwnSide) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 1, 0});
  engine::Ref<BattleRole> friendNear = Actor(kTroop, {0.3f, 1, 0});
  // The enemy is as near as the friend, 0.3 on the other side, so the charm and not the distance
  // decides.
  Enemy({-0.3f, 1, 0});
  Charm(actor);
  battle().FindMeihuoHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), friendNear);
}

TEST_F(BattleTargetingTest, ACharmedPlayerUnitAloneOnItsSideTargetsItsOwnBaseInReach) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, -2.6f, 0});
  Charm(actor);
  battle().FindMeihuoHatedBattleRole(*actor);
  EXPECT_EQ(actor->HatedBattleRole(), battle().ImportentBattleRole());
}

TEST_F(BattleTargetingTest, ACharmThatEndsClearsATargetOnTheWrongSide) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 1, 0});
  engine::Ref<BattleRole> friendNear = Actor(kTroop, {0.3f, 1, 0});
  Charm(actor);
  actor->SetHatedBattleRole(friendNear);
  ASSERT_EQ(actor->HatedBattleRole(), friendNear);
  actor->SetHatedBattleRole(Enemy({0, 2, 0}));
  EXPECT_EQ(actor->HatedBattleRole(), friendNear) << "a charmed attacker takes no enemy";
  // A full frame runs to show that the battle's own tick leaves a charmed unit's target alone.
  world_->Frames(1);
  EXPECT_EQ(actor->HatedBattleRole(), friendNear);
  // The charm runs out (100 s) when cleared: buffs are removed with the icons.
  actor->RemoveDebuffItems();
  // The check is called directly, without a frame, so no new search can fill the target again
  // before it is read.
  actor->DetectionHateBattleRole();
  EXPECT_FALSE(actor->HatedBattleRole());
}

TEST_F(BattleTargetingTest, AUnitOutOfTheGridSearchesNothing) {
  engine::Ref<BattleRole> actor = Actor(kTroop, {0, 1, 0});
  Enemy({0.2f, 1, 0});
  // The object is moved directly to x = 3, past the last column at 2.4, so the unit's cell has to
  // be worked out again before the search.
  actor->owner().SetPosition({3, 1, 0});
  battle().SetBattleInGird(*actor);
  battle().FindHatedBattleRole(*actor->battleFsm);
  EXPECT_FALSE(actor->HatedBattleRole());
  EXPECT_FLOAT_EQ(actor->Pos().x, 2.4f) << "and is put back on the nearest cell";
}

// The asker, the dead unit and the hidden one are all left out, so one candidate remains whatever
// the seed. When that one dies too, the result is null.
TEST_F(BattleTargetingTest, RandomActorsAreLivingVisibleOthers) {
  engine::Ref<BattleRole> asker = Actor(kTroop, {0, 0, 0});
  engine::Ref<BattleRole> dead = Actor(kTroop, {0.5f, 0, 0});
  engine::Ref<BattleRole> hidden = Actor(kTroop, {1, 0, 0});
  engine::Ref<BattleRole> living = Actor(kTroop, {1.5f, 0, 0});
  dead->AddHp(-Param::Infinity, nullptr);
  hidden->InvisibleSkills.push_back({1, 1});
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::GameRandom().Seed(seed);
    EXPECT_EQ(battle().FindRandomActor(*asker), living);
  }
  living->AddHp(-Param::Infinity, nullptr);
  EXPECT_FALSE(battle().FindRandomActor(*asker));
}

// ---- the round-robin search ----

TEST_F(BattleTargetingTest, AUnitLeavingBelowTheSearchIndexLowersIt) {
  engine::Ref<BattleRole> a = Actor(kTroop, {-1, -3, 0});
  engine::Ref<BattleRole> b = Actor(kTroop, {0, -3, 0});
  engine::Ref<BattleRole> c = Actor(kTroop, {1, -3, 0});
  // The index starts at 0 and moves up by one a frame, so after two frames it points at c, the
  // third unit.
  world_->Frames(2);
  ASSERT_EQ(battle().ActorQueueIndex(), 2);
  battle().RemoveActor(a);
  EXPECT_EQ(battle().ActorQueueIndex(), 1) << "c, next in turn, keeps its turn";
  // The list is now b, c and the index 1, which is c's own place. Removing c leaves the index at
  // 1, equal to the size of the list; the next search then starts again at 0.
  battle().RemoveActor(c);
  EXPECT_EQ(battle().ActorQueueIndex(), 1) << "a unit at or above the index leaves it";
  EXPECT_EQ(battle().Actors().size(), 1u);
  (void)b;
}

// With two own units and one enemy the indices run 1, 2, 1 and 1, 1. An index that has reached the
// list's size goes back to 0 before the search, then moves on to 1.
TEST_F(BattleTargetingTest, EachFrameSearchesForOneUnitOfEachSideInTurn) {
  Actor(kTroop, {-1, -3, 0});
  Actor(kTroop, {0, -3, 0});
  Enemy({0, 4.9f, 0});
  world_->Frame();
  EXPECT_EQ(battle().ActorQueueIndex(), 1);
  EXPECT_EQ(battle().EnemyQueueIndex(), 1);
  world_->Frame();
  EXPECT_EQ(battle().ActorQueueIndex(), 2);
  EXPECT_EQ(battle().EnemyQueueIndex(), 1) << "past the end it starts again at 0";
  battle().Pause();
  world_->Frame();
  EXPECT_EQ(battle().ActorQueueIndex(), 1) << "the searches go on while the battle is paused";
}

}  // namespace
