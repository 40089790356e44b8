#include <algorithm>

#include "battle/combat/CallData.h"
#include "battle/support/UnitFixture.h"

namespace battle_test {
namespace {

using engine::Ref;

bool Holds(const std::vector<Ref<BattleRole>>& list, const Ref<BattleRole>& unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

bool WaitsForRebirth(Battle& battle, const Ref<BattleRole>& unit) {
  for (const BattleRoleRefresh& r : battle.BattleRoleRefreshes()) {
    if (r.BattleRole == unit) return true;
  }
  return false;
}

const std::vector<Ref<BattleRole>>* Summons(const BattleRole& caster, int skillId) {
  return caster.CallBattleRoles().Find(skillId);
}

// Units die through their own machines: their HP drops to 0 and the next frame's tick removes them.
// Fixed frames of 1/60 s; nothing spawns for nine minutes.
class DeathTest : public UnitTest {
 protected:
  Ref<BattleRole> Troop(engine::Vector3 pos = {0, -3, 0}) { return Actor(kTroop, pos); }
  Ref<BattleRole> Hero(engine::Vector3 pos = {0, -3, 0}) { return Yuanzhu(kTroop, pos, 300); }
  void Kill(const Ref<BattleRole>& unit) {
    unit->Dead();
    world_->Frame();
  }
};

TEST_F(DeathTest, ATroopThatDiesLeavesTheFieldAndAnAllyBanksItsCriticalChance) {
  const Ref<BattleRole> troop = Troop();
  const Ref<BattleRole> ally = Troop({1, -3, 0});
  ally->AddPassive(Passive{PassiveType::我方阵亡下次暴击, 30});
  Kill(troop);
  EXPECT_FALSE(Holds(battle().Actors(), troop));
  EXPECT_EQ(ally->BiCircleRate(), 30);
  world_->Frames(2);
  EXPECT_FALSE(troop);
}

TEST_F(DeathTest, AnEnemyThatDiesLeavesTheEnemyList) {
  const Ref<BattleRole> enemy = Enemy({0, 4, 0});
  Kill(enemy);
  EXPECT_FALSE(Holds(battle().Enemies(), enemy));
  world_->Frames(2);
  EXPECT_FALSE(enemy);
}

TEST_F(DeathTest, TheRoundRobinIndexStepsBackWhenAUnitBelowItLeaves) {
  const Ref<BattleRole> first = Enemy({-1, 4, 0});
  Enemy({0, 4, 0});
  const Ref<BattleRole> third = Enemy({1, 4, 0});
  world_->Frames(2);
  ASSERT_EQ(battle().EnemyQueueIndex(), 2);
  // The first leaves during the ticks; the search then takes the third, now at index 1.
  Kill(first);
  EXPECT_EQ(battle().EnemyQueueIndex(), 2);
  EXPECT_EQ(battle().Enemies()[1], third);
}

TEST_F(DeathTest, TheRoundRobinIndexStaysWhenAUnitAtOrAboveItLeaves) {
  Enemy({-1, 4, 0});
  const Ref<BattleRole> second = Enemy({0, 4, 0});
  Enemy({1, 4, 0});
  world_->Frames(1);
  ASSERT_EQ(battle().EnemyQueueIndex(), 1);
  Kill(second);
  EXPECT_EQ(battle().EnemyQueueIndex(), 2);
}

TEST_F(DeathTest, AFallenHeroReturnsAtTheSpawnLineAfterFifteenSeconds) {
  const Ref<BattleRole> hero = Hero({0.5f, 1, 0});
  Kill(hero);
  EXPECT_TRUE(Holds(battle().Actors(), hero));
  EXPECT_TRUE(WaitsForRebirth(battle(), hero));
  EXPECT_FALSE(hero->owner().activeSelf());
  world_->Frames(880);  // 14.7 s
  EXPECT_TRUE(hero->IsDead());
  int frames = 880;
  while (WaitsForRebirth(battle(), hero) && frames < 920) {
    world_->Frame();
    ++frames;
  }
  EXPECT_GT(frames, 895);
  EXPECT_LT(frames, 905);
  EXPECT_TRUE(hero->owner().activeSelf());
  EXPECT_EQ(hero->Hp(), hero->MaxHp());
  // Placed on the spawn line; it may have taken one step since.
  EXPECT_NEAR(hero->Pos().y, -3.0f, 0.05f);
}

TEST_F(DeathTest, ShorterRebirthWithTheRebirthPassive) {
  const Ref<BattleRole> hero = Hero();
  hero->AddPassive(Passive{PassiveType::减少复活时间百分比, -20});
  EXPECT_FLOAT_EQ(battle().GetRebornTime(hero), 12.0f);
  Kill(hero);
  world_->Frames(700);  // 11.7 s
  EXPECT_TRUE(WaitsForRebirth(battle(), hero));
  world_->Frames(40);  // 12.3 s
  EXPECT_FALSE(WaitsForRebirth(battle(), hero));
  EXPECT_FALSE(hero->IsDead());
}

TEST_F(DeathTest, RebirthTimeDoesNotRunWhilePaused) {
  const Ref<BattleRole> hero = Hero();
  hero->AddPassive(Passive{PassiveType::减少复活时间百分比, -90});  // 1.5 s
  Kill(hero);
  battle().Pause();
  world_->Frames(200);
  EXPECT_TRUE(WaitsForRebirth(battle(), hero));
  battle().Continue();
  world_->Frames(100);
  EXPECT_FALSE(WaitsForRebirth(battle(), hero));
}

TEST_F(DeathTest, RecallSendsTroopsAwayAndHeroesToRebirthButNotEnemies) {
  const Ref<BattleRole> troop = Troop();
  const Ref<BattleRole> hero = Hero({1, -3, 0});
  const Ref<BattleRole> enemy = Enemy({0, 4, 0});
  const int enemyHp = enemy->Hp();
  battle().Zhaohui(troop);
  battle().Zhaohui(hero);
  battle().Zhaohui(enemy);
  world_->Frame();
  EXPECT_FALSE(Holds(battle().Actors(), troop));
  EXPECT_TRUE(WaitsForRebirth(battle(), hero));
  EXPECT_EQ(enemy->Hp(), enemyHp);
}

TEST_F(DeathTest, ASummonIsListedByItsCasterUntilItIsGone) {
  const Ref<BattleRole> caster = Troop();
  const Ref<BattleRole> first = Actor(kTroop, {0.5f, -3, 0}, BattleRoleType::召唤物);
  const Ref<BattleRole> second = Actor(kTroop, {1, -3, 0}, BattleRoleType::召唤物);
  for (const Ref<BattleRole>& summon : {first, second}) {
    summon->InheritCall(CallData{22, caster, kTroop, 50, 10.0f, false});
  }
  // Inherit 50 halves the summon's HP; it starts full.
  EXPECT_EQ(first->MaxHp(), (caster->MaxHp() + 1) / 2);
  EXPECT_EQ(first->Hp(), first->MaxHp());
  EXPECT_EQ(first->FromBattleRole(), caster);
  ASSERT_NE(Summons(*caster, 22), nullptr);
  EXPECT_EQ(Summons(*caster, 22)->size(), 2u);
  Kill(first);
  ASSERT_NE(Summons(*caster, 22), nullptr);
  EXPECT_EQ(*Summons(*caster, 22), std::vector<Ref<BattleRole>>{second});
  Kill(second);
  EXPECT_EQ(Summons(*caster, 22), nullptr);
}

TEST_F(DeathTest, AnEnemySummonThatDiesStillCountsForItsCaster) {
  const Ref<BattleRole> caster = Enemy({0, 4, 0});
  const Ref<BattleRole> summon = Enemy({0.5f, 4, 0}, 100, BattleRoleType::召唤物);
  summon->InheritCall(CallData{22, caster, kEnemy, 100, 10.0f, false});
  ASSERT_NE(Summons(*caster, 22), nullptr);
  EXPECT_EQ(caster->CallCount(22), 1);
  Kill(summon);
  world_->Frames(2);
  EXPECT_FALSE(summon);
  EXPECT_EQ(Summons(*caster, 22), nullptr) << "no entry for a destroyed unit";
  EXPECT_EQ(caster->CallCount(22), 1);
}

TEST_F(DeathTest, AnEnemyCloneCopiesTheCasterBaseStats) {
  const Ref<BattleRole> caster = Enemy({0, 4, 0}, 400);
  const Ref<BattleRole> clone = Enemy({0.5f, 4, 0}, 100, BattleRoleType::召唤物);
  clone->InheritCall(CallData{22, caster, kEnemy, 50, 10.0f, true});
  EXPECT_TRUE(clone->IgnoreAttrAddition());
  EXPECT_EQ(clone->BaseHpMax(), 400);
  EXPECT_EQ(clone->MaxHp(), 200);
  EXPECT_EQ(clone->Hp(), 200);
}

TEST_F(DeathTest, AKilledEnemyTakenOverFightsForThePlayerUntilItDiesAgain) {
  const Ref<BattleRole> hero = Troop();
  hero->AddPassive(Passive{PassiveType::操作, 1});
  const Ref<BattleRole> enemy = Enemy({0, 4, 0});
  enemy->AddHp(-100000, hero);
  ASSERT_EQ(enemy->ManipulateBattleRole(), hero);
  world_->Frame();
  EXPECT_FALSE(Holds(battle().Enemies(), enemy));
  EXPECT_EQ(battle().Actors().back(), enemy);
  EXPECT_EQ(enemy->Camp(), Camp::我方);
  EXPECT_EQ(enemy->Hp(), enemy->MaxHp());
  EXPECT_EQ(enemy->BuffValue(BuffType::操纵), 100);
  EXPECT_TRUE(enemy->owner().activeSelf());

  Kill(enemy);
  EXPECT_FALSE(Holds(battle().Actors(), enemy));
  EXPECT_TRUE(hero->ManipulateList().empty());
  world_->Frames(2);
  EXPECT_FALSE(enemy);
}

TEST_F(DeathTest, WhenAControllerDiesEveryUnitItControlsDiesWithIt) {
  const Ref<BattleRole> hero = Troop();
  hero->AddPassive(Passive{PassiveType::操作, 2});
  const Ref<BattleRole> a = Enemy({0, 4, 0});
  const Ref<BattleRole> b = Enemy({1, 4, 0});
  a->AddHp(-100000, hero);
  b->AddHp(-100000, hero);
  world_->Frame();
  ASSERT_EQ(hero->ManipulateList().size(), 2u);
  Kill(hero);
  EXPECT_TRUE(a->IsDead());
  EXPECT_TRUE(b->IsDead());
  world_->Frame();
  EXPECT_FALSE(Holds(battle().Actors(), a));
  EXPECT_FALSE(Holds(battle().Actors(), b));
}

TEST_F(DeathTest, AVictimWhoseControllerFellFirstIsRemovedWithoutChangingSides) {
  const Ref<BattleRole> hero = Troop();
  hero->AddPassive(Passive{PassiveType::操作, 1});
  const Ref<BattleRole> enemy = Enemy({0, 4, 0});
  enemy->AddHp(-100000, hero);
  hero->Dead();
  world_->Frame();
  // Taken off the field (and maybe destroyed already), on neither side.
  EXPECT_FALSE(Holds(battle().Enemies(), enemy));
  EXPECT_FALSE(Holds(battle().Actors(), enemy));
}

TEST_F(DeathTest, AHeroTakenOverByTheEnemyComesHomeWhenKilledAgain) {
  const Ref<BattleRole> hero = Hero();
  const Ref<BattleRole> enemy = Enemy({0, 4, 0});
  enemy->AddPassive(Passive{PassiveType::操作, 1});
  hero->AddHp(-100000, enemy);
  world_->Frame();
  EXPECT_TRUE(Holds(battle().Enemies(), hero));
  EXPECT_FALSE(Holds(battle().Actors(), hero));
  EXPECT_EQ(hero->Camp(), Camp::敌方);

  Kill(hero);
  EXPECT_FALSE(Holds(battle().Enemies(), hero));
  EXPECT_TRUE(Holds(battle().Actors(), hero));
  EXPECT_EQ(hero->Camp(), Camp::我方);
  EXPECT_FALSE(hero->ManipulateBattleRole());
  EXPECT_TRUE(WaitsForRebirth(battle(), hero));
}

TEST_F(DeathTest, AHeroWhoseEnemyControllerFellFirstStaysThePlayersAndReturns) {
  const Ref<BattleRole> hero = Hero();
  const Ref<BattleRole> enemy = Enemy({0, 4, 0});
  enemy->AddPassive(Passive{PassiveType::操作, 1});
  hero->AddHp(-100000, enemy);
  enemy->Dead();
  world_->Frame();
  world_->Frame();
  EXPECT_TRUE(Holds(battle().Actors(), hero));
  EXPECT_FALSE(Holds(battle().Enemies(), hero));
  EXPECT_EQ(hero->Camp(), Camp::我方);
  EXPECT_TRUE(WaitsForRebirth(battle(), hero));
}

}  // namespace
}  // namespace battle_test
