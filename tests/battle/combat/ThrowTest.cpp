/*
 * Follows a pooled projectile through its life: GetThrow takes it from the battle, Load aims it,
 * Update flies it, HitUpdate tests for contact, and HitTarget settles the hit. After a hit it
 * bounces to another unit, turns back to its shooter, or is recycled into the idle list. The tests
 * call these steps by hand and place the projectile themselves, so one stage can be checked
 * without the ones before it. Spreads scripts the damage roll, 0.5 standing for a roll of exactly
 * 100 here.
 */
#include "CombatFixture.h"
#include "battle/combat/Throw.h"
#include "battle/loop/BattleFsm.h"
#include "engine/Time.h"

namespace combat_test {
namespace {

using engine::Ref;

// An archer of the own side at the bottom shooting up at an enemy: projectile 1 flies 5 units a
// second. Hits are driven by hand; the pool is the battle's.
class ThrowTest : public CombatTest {
 protected:
  // Shooter and target share x = 0 and stand 3 units apart, so a flight runs straight up unless a
  // test moves something.
  void SetUp() override {
    CombatTest::SetUp();
    RegisterBattleComponents();
    shooter = Unit(Camp::我方, {0, -2, 0}, 3);
    target = Unit(Camp::敌方, {0, 1, 0});
  }

  // Launches at 100 percent damage, the figure DamagePre later reports as 80 and 64 after bounces.
  // With the default hitCount of 1, a hit that lands ends the flight.
  Ref<Throw> Shoot(Ref<BattleRole> at, int hitCount = 1, bool isFenlie = false) {
    Ref<Throw> t = battle->GetThrow();
    EXPECT_TRUE(t);
    t->Load(shooter, at, 100, isFenlie, std::nullopt, hitCount);
    return t;
  }
  // Places the projectile without any contact test; nothing is hit until HitUpdate, Update or
  // HitTarget is called.
  void MoveTo(const Ref<Throw>& t, engine::Vector3 pos) { t->owner().SetPosition(pos); }
  // Tells whether the battle still lists this very projectile as flying; a recycled one has left
  // that list.
  bool Flying(const Ref<Throw>& t) const {
    for (const Ref<Throw>& f : battle->FlyingThrows()) {
      if (f == t) return true;
    }
    return false;
  }

  Ref<BattleRole> shooter;
  Ref<BattleRole> target;
};

TEST_F(ThrowTest, LoadStartsAtTheWeaponPointFacingTheTarget) {
  const Ref<Throw> t = Shoot(target, 3);
  EXPECT_EQ(t->owner().position(), (engine::Vector3{0, -2, 0}));
  EXPECT_EQ(t->BirthPosition(), (engine::Vector3{0, -2, 0}));
  EXPECT_EQ(t->HitCount(), 3);
  EXPECT_TRUE(t->owner().activeSelf());
  // The way from (0, -2) to (0, 1) is straight up, which is 90 degrees counted from the x axis.
  EXPECT_FLOAT_EQ(t->owner().localRotationZ(), 90.0f);
  EXPECT_TRUE(Flying(t));
}

struct HitCase {
  const char* name;
  engine::Vector3 projectile;
  bool hits;
};

// Either test is enough for a hit. Proximity includes its limit of 0.1. Crossing asks for a height
// beyond the target's, whatever the distance in x: at y = 1 exactly, 0.11 away, neither holds and
// the projectile flies on.
TEST_F(ThrowTest, HitsByProximityOrByCrossingTheTargetLine) {
  // The target is at (0, 1); the flight began below it.
  const HitCase cases[] = {
      {"within 0.1", {0.1f, 1, 0}, true},
      {"just beyond 0.1 on the line", {0.11f, 1, 0}, false},
      {"short of the line, far in x", {2, 0.99f, 0}, false},
      {"past the line, far in x", {2, 1.01f, 0}, true},
  };
  for (const HitCase& c : cases) {
    // Refills the target before its HP is read, so a case is judged by its own hit alone.
    target->AddHp(target->MaxHp(), nullptr);
    const int before = target->Hp();
    const Ref<Throw> t = Shoot(target);
    MoveTo(t, c.projectile);
    Spreads({0.5f});
    t->HitUpdate();
    EXPECT_EQ(target->Hp() < before, c.hits) << c.name;
    EXPECT_EQ(Flying(t), !c.hits) << c.name;
    // A hit has already recycled its projectile; a miss is handed back here so it does not stay in
    // flight during the next case.
    if (Flying(t)) battle->RecycleThrow(t);
    // A case that misses leaves its scripted spread unused, so the script is replaced before the
    // next one.
    random = engine::ScriptedRandom(1);
  }
}

// The side of the line that counts depends on where the flight began. Coming from y = 3, the
// projectile is still short of the target at 1.01 and past it at 0.99. Being 2 units off in x
// rules out a hit by proximity in both steps.
TEST_F(ThrowTest, FromAboveTheCrossingIsBelowTheLine) {
  const Ref<BattleRole> enemyArcher = Unit(Camp::敌方, {0, 3, 0}, 3);
  const Ref<BattleRole> ally = Unit(Camp::我方, {0, 1, 0});
  const Ref<Throw> t = battle->GetThrow();
  t->Load(enemyArcher, ally, 100, false, std::nullopt, 1);
  MoveTo(t, {2, 1.01f, 0});
  t->HitUpdate();
  EXPECT_EQ(ally->Hp(), 1000);
  MoveTo(t, {2, 0.99f, 0});
  Spreads({0.5f});
  t->HitUpdate();
  EXPECT_EQ(ally->Hp(), 900);
}

TEST_F(ThrowTest, FliesTowardItsTargetAndHoldsWhilePaused) {
  const Ref<Throw> t = Shoot(target);
  // This frame makes the time step 0.1 s, and both Update calls below use it. Paused, the
  // projectile stays put; after Continue it covers 5 x 0.1 = 0.5 units, from -2 to -1.5.
  engine.RunFrame(0.1f);
  t->Update();  // the battle starts paused
  EXPECT_EQ(t->owner().position(), (engine::Vector3{0, -2, 0}));
  battle->Continue();
  t->Update();
  EXPECT_FLOAT_EQ(t->owner().position().y, -1.5f);
  EXPECT_FLOAT_EQ(t->owner().position().x, 0.0f);
}

TEST_F(ThrowTest, ATargetThatIsGoneEndsTheFlightWithoutEffect) {
  const Ref<Throw> t = Shoot(target);
  engine.RunFrame(0.1f);
  battle->Continue();
  target->Dead();
  t->Update();
  EXPECT_FALSE(Flying(t));
  EXPECT_FALSE(t->owner().activeSelf());
  // The projectile goes back to the pool, hidden but not destroyed.
  EXPECT_EQ(battle->IdleThrowCount(), 1u);
}

TEST_F(ThrowTest, LeavingTheGridEndsTheFlight) {
  const Ref<BattleRole> side = Unit(Camp::敌方, {2.4f, 2, 0});
  const Ref<Throw> t = Shoot(side);
  // Out past the side of the grid, more than 1 unit from the target and still below its line, so
  // neither kind of hit can be what ends this flight.
  MoveTo(t, {2.7f, 1.0f, 0});
  engine.RunFrame(0.01f);
  battle->Continue();
  t->Update();
  EXPECT_FALSE(Flying(t));
  EXPECT_EQ(side->Hp(), 1000);
}

// The cut compounds: 100, then 80, then 64 percent. So the first target ends at 1000 - 100 - 64 =
// 836 and the second at 1000 - 80 = 920. The third hit uses up hitCount and ends the flight.
TEST_F(ThrowTest, EachBounceDoesEightyPercentOfTheLast) {
  const Ref<BattleRole> second = Unit(Camp::敌方, {1, 1, 0});
  Give(*shooter, PassiveType::弹道弹射, 2);
  const Ref<Throw> t = Shoot(target, 3);
  Spreads({0.5f, 0.5f, 0.5f});
  t->HitTarget();
  EXPECT_EQ(target->Hp(), 900);
  EXPECT_EQ(t->Target(), second);
  EXPECT_EQ(t->DamagePre(), 80);
  // A bounce keeps where the flight began.
  EXPECT_EQ(t->BirthPosition(), (engine::Vector3{0, -2, 0}));
  t->HitTarget();
  EXPECT_EQ(second->Hp(), 920);
  // The nearest unit of the bounced-from one's side within 1.5, the first target again.
  EXPECT_EQ(t->Target(), target);
  EXPECT_EQ(t->DamagePre(), 64);
  t->HitTarget();
  EXPECT_EQ(target->Hp(), 836);
  EXPECT_FALSE(Flying(t));
}

// One more hit is allowed, but this test places no second enemy to receive it, so the projectile
// is recycled rather than left without a target.
TEST_F(ThrowTest, NoBounceWithoutAnotherUnitNearby) {
  const Ref<Throw> t = Shoot(target, 2);
  Spreads({0.5f});
  t->HitTarget();
  EXPECT_FALSE(Flying(t));
}

TEST_F(ThrowTest, ASplitArrowTakesEightyPercentAndCanMiss) {
  const Ref<Throw> t = Shoot(target, 1, true);
  Spreads({0.5f});
  t->HitTarget();
  EXPECT_EQ(target->Hp(), 920);
  // With 致盲 at 100 the second arrow is sure to miss. No spread is scripted for it, and the target
  // stays at the 920 the first arrow left.
  shooter->AppendBuff({BuffType::致盲, 100, 5, 1});
  const Ref<Throw> blind = Shoot(target, 1, true);
  blind->HitTarget();
  EXPECT_EQ(target->Hp(), 920);
}

TEST_F(ThrowTest, AShooterThatDiedStillDealsEightyPercentOfItsLaunchAttack) {
  Give(*shooter, PassiveType::暗器伤害提高, 50);
  const Ref<Throw> t = Shoot(target);
  // The shooter must die after Shoot: the projectile works from the attack it took along at
  // launch.
  shooter->Dead();
  Spreads({0.5f});
  t->HitTarget();
  // 80 % of a 100 roll; the shooter's own damage bonus no longer counts.
  EXPECT_EQ(target->Hp(), 920);
  EXPECT_TRUE(view.Showed(DamageItemType::伤害, "80"));
}

TEST_F(ThrowTest, ALateProjectileThatTheTargetShrugsOffNeverHealsIt) {
  // 100 - 100 * 200 / 100 is below zero after the target's defence-based reduction.
  Give(*target, PassiveType::受到伤害跟据防御减少, 100);
  Give(*target, PassiveType::防御力, 200);
  // Leaves room below the maximum, so a negative hit that healed the target would show as more
  // than 700.
  target->AddHp(-300, nullptr);
  const Ref<Throw> t = Shoot(target);
  shooter->Dead();
  Spreads({0.5f});
  t->HitTarget();
  EXPECT_EQ(target->Hp(), 700);
  EXPECT_TRUE(view.shown.empty());
}

// Both units always rebound, so the test also shows what stops an endless exchange: Shooter()
// still names the original shooter, and a projectile that reaches its own shooter lands. Unlike a
// bounce, a rebound moves the projectile to the target's place and restarts the flight from there,
// which turns round the direction in which a crossing is judged. No damage is rolled for the
// rebound itself.
TEST_F(ThrowTest, ReboundSendsTheProjectileBackAtItsShooter) {
  Give(*target, PassiveType::反弹弹道, 100);
  Give(*shooter, PassiveType::反弹弹道, 100);
  const Ref<Throw> t = Shoot(target);
  t->HitTarget();
  EXPECT_EQ(target->Hp(), 1000);
  EXPECT_TRUE(view.Showed(DamageItemType::反弹, "反弹"));
  EXPECT_EQ(t->Target(), shooter);
  EXPECT_EQ(t->Shooter(), shooter);
  EXPECT_EQ(t->owner().position(), (engine::Vector3{0, 1, 0}));
  EXPECT_EQ(t->BirthPosition(), (engine::Vector3{0, 1, 0}));
  // Its own projectile cannot be sent back again by the shooter: it is hit.
  Spreads({0.5f});
  t->HitTarget();
  EXPECT_EQ(shooter->Hp(), 900);
  EXPECT_FALSE(Flying(t));
}

// A block ends the flight outright, even with two of the three hits unspent.
TEST_F(ThrowTest, ABlockStopsTheProjectile) {
  Give(*target, PassiveType::格挡弹道, 100);
  const Ref<Throw> t = Shoot(target, 3);
  t->HitTarget();
  EXPECT_EQ(target->Hp(), 1000);
  EXPECT_TRUE(view.Showed(DamageItemType::格挡, "格挡"));
  EXPECT_FALSE(Flying(t));
}

// Idle projectiles come back first in, first out. If the second recycle of the same one were
// counted, the idle list would hold 3 entries and could hand one projectile to two shots at once.
TEST_F(ThrowTest, ThePoolReusesTheOldestIdleProjectileAndRecyclingTwiceIsHarmless) {
  const Ref<Throw> first = battle->GetThrow();
  const Ref<Throw> second = battle->GetThrow();
  battle->RecycleThrow(first);
  battle->RecycleThrow(first);
  battle->RecycleThrow(second);
  EXPECT_EQ(battle->IdleThrowCount(), 2u);
  EXPECT_TRUE(battle->FlyingThrows().empty());
  EXPECT_EQ(battle->GetThrow(), first);
  EXPECT_EQ(battle->GetThrow(), second);
  EXPECT_EQ(battle->IdleThrowCount(), 0u);
}

// Covers one projectile in flight and one idle. Both are destroyed within the call, not pooled:
// the Ref turns empty at once and the parent object has no children left.
TEST_F(ThrowTest, TearDownDestroysEveryProjectile) {
  const Ref<Throw> flying = battle->GetThrow();
  battle->RecycleThrow(battle->GetThrow());
  battle->RecycleFlyingThrow();
  EXPECT_FALSE(flying);
  EXPECT_EQ(battle->IdleThrowCount(), 0u);
  EXPECT_TRUE(battle->FlyingThrows().empty());
  EXPECT_EQ(battle->owner().Find("Throw")->childCount(), 0);
}

}  // namespace
}  // namespace combat_test
