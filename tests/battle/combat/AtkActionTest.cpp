#include "CombatFixture.h"
#include "battle/combat/Throw.h"
#include "battle/loop/BattleFsm.h"
#include "foundation/TimerMgr.h"

namespace combat_test {
namespace {

using engine::Ref;

// A swordsman of the own side 0.5 below an enemy it targets; its machine is bare (only the link to
// the unit), which is all an attack action reads.
class AtkActionTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    RegisterBattleComponents();
    TimerMgr::Instance().Init();
    attacker = Unit(Camp::我方, {0, 0, 0});
    target = Unit(Camp::敌方, {0, 0.5f, 0});
    attacker->SetHatedBattleRole(target);
  }

  BattleFsm& Fsm(const Ref<BattleRole>& unit) {
    if (!unit->battleFsm) {
      unit->battleFsm = unit->owner().AddComponent<BattleFsm>();
      unit->battleFsm->battleRole = unit;
    }
    return *unit->battleFsm;
  }
  void Act(const Ref<BattleRole>& unit, std::optional<InvisibleAttackData> inv = std::nullopt) {
    battle->AtkAction(Fsm(unit), inv);
  }
  // Game time passes for the timers; the battle stays paused, so nothing else moves.
  void Wait(float seconds) {
    for (float t = 0; t < seconds - 0.001f; t += 0.05f) engine.RunFrame(0.05f);
  }

  Ref<BattleRole> attacker;
  Ref<BattleRole> target;
};

TEST_F(AtkActionTest, AMeleeSwingStrikesOnceAndCounts) {
  Spreads({0.5f});
  Act(attacker);
  EXPECT_EQ(target->Hp(), 900);
  EXPECT_EQ(attacker->AtkCount(), 1);
  EXPECT_EQ(attacker->PreAtkBattleRole(), target);
}

TEST_F(AtkActionTest, SameTargetCountRisesAndResetsOnAnotherTarget) {
  const Ref<BattleRole> other = Unit(Camp::敌方, {0.5f, 0, 0});
  Spreads({0.5f, 0.5f, 0.5f});
  Act(attacker);
  EXPECT_EQ(attacker->SameAtkCount(), 0);
  Act(attacker);
  EXPECT_EQ(attacker->SameAtkCount(), 1);
  attacker->SetHatedBattleRole(other);
  Act(attacker);
  EXPECT_EQ(attacker->SameAtkCount(), 0);
  EXPECT_EQ(attacker->AtkCount(), 3);
}

TEST_F(AtkActionTest, ACountTriggeredPowerIsArmedBeforeTheBlowItEmpowers) {
  attacker->AtkCountSkills.push_back({2, 904, 1});
  Spreads({0.5f, 0.5f});
  Act(attacker);
  EXPECT_EQ(target->Hp(), 900);
  Act(attacker);
  // Armed by the second swing's count and used by its blow: ceil(150 * 1.5).
  EXPECT_EQ(target->Hp(), 675);
  EXPECT_TRUE(attacker->PowerSkills.empty());
}

TEST_F(AtkActionTest, ACountOfZeroNeverFires) {
  attacker->AtkCountSkills.push_back({0, 904, 1});
  attacker->SameAtkCountSkills.push_back({0, 904, 1});
  Spreads({0.5f});
  Act(attacker);
  EXPECT_EQ(target->Hp(), 900);
}

TEST_F(AtkActionTest, ATouchPowerIsArmedOnItsChance) {
  attacker->TouchSkills.push_back({904, 1, 100});
  Spreads({0.5f});
  Act(attacker);
  EXPECT_EQ(target->Hp(), 775);
}

TEST_F(AtkActionTest, SplashHitsEveryEnemyWithinReachOfTheAttacker) {
  const Ref<BattleRole> beside = Unit(Camp::敌方, {0.55f, 0, 0});
  // Next to the target, but 0.71 from the attacker.
  const Ref<BattleRole> beyond = Unit(Camp::敌方, {0.5f, 0.5f, 0});
  Give(*attacker, PassiveType::溅射, 50);
  Spreads({0.5f});
  Act(attacker);
  // The blow, then 50 % of it as splash, the target included.
  EXPECT_EQ(target->Hp(), 850);
  EXPECT_EQ(beside->Hp(), 950);
  EXPECT_EQ(beyond->Hp(), 1000);
  EXPECT_EQ(view.Count(DamageItemType::溅射), 2);
}

TEST_F(AtkActionTest, NoSplashAfterAMiss) {
  const Ref<BattleRole> beside = Unit(Camp::敌方, {0.55f, 0, 0});
  Give(*attacker, PassiveType::溅射, 50);
  attacker->AppendBuff({BuffType::致盲, 100, 5, 1});
  Act(attacker);
  EXPECT_EQ(beside->Hp(), 1000);
}

TEST_F(AtkActionTest, ACharmedUnitStrikesItsOwnSideButNeverSplashesItself) {
  const Ref<BattleRole> ally = Unit(Camp::我方, {0, -0.5f, 0});
  attacker->AppendBuff({BuffType::魅惑, 100, 5, 1});
  attacker->SetHatedBattleRole(ally);
  Give(*attacker, PassiveType::溅射, 100);
  Spreads({0.5f});
  Act(attacker);
  EXPECT_EQ(ally->Hp(), 800);
  EXPECT_EQ(attacker->Hp(), 1000);
  EXPECT_EQ(target->Hp(), 1000);
}

TEST_F(AtkActionTest, TheDualBladeStrikesAgainAfterAFifthOfASecond) {
  Give(*attacker, PassiveType::双刀流, 60);
  Spreads({0.5f, 0.5f});
  Act(attacker, InvisibleAttackData{100, false});
  EXPECT_EQ(target->Hp(), 800);
  Wait(0.15f);
  EXPECT_EQ(target->Hp(), 800);
  Wait(0.1f);
  // 60 %, and without the stealth bonus of the first blow.
  EXPECT_EQ(target->Hp(), 740);
  EXPECT_EQ(attacker->AtkCount(), 2);
}

TEST_F(AtkActionTest, TheSecondBladeOfAUnitThatDiedMeanwhileCountsButDoesNotStrike) {
  Give(*attacker, PassiveType::双刀流, 60);
  Spreads({0.5f});
  Act(attacker);
  attacker->Dead();
  Wait(0.3f);
  // The handler counts the attack; the blow itself needs a living striker.
  EXPECT_EQ(attacker->AtkCount(), 2);
  EXPECT_EQ(target->Hp(), 900);
}

TEST_F(AtkActionTest, TheExtraVolleyOfAnArcherThatDiedMeanwhileIsStillShot) {
  const Ref<BattleRole> archer = Unit(Camp::我方, {0, -2, 0}, 3);
  archer->SetHatedBattleRole(target);
  Give(*archer, PassiveType::连珠箭, 50);
  Act(archer);
  archer->Dead();
  Wait(0.15f);
  ASSERT_EQ(battle->FlyingThrows().size(), 2u);
  const Ref<Throw> volley = battle->FlyingThrows()[1];
  EXPECT_EQ(volley->DamagePre(), 50);
  EXPECT_EQ(archer->AtkCount(), 2);
  // A dead shooter's projectile deals ceil(100 x 80 / 100) of a 100 roll at its launch attack.
  Spreads({0.5f});
  volley->HitTarget();
  EXPECT_EQ(target->Hp(), 920);
}

TEST_F(AtkActionTest, TimerHandlersIgnoreAnythingButAUnitMachine) {
  battle->ShuangdaoJianZhanAtk(std::any(42));
  battle->LianzhuCreateThrow(std::any());
  EXPECT_EQ(target->Hp(), 1000);
  EXPECT_TRUE(battle->FlyingThrows().empty());
}

TEST_F(AtkActionTest, ARangedSwingShootsAndTheMultiShotVolleyFollows) {
  const Ref<BattleRole> archer = Unit(Camp::我方, {0, -2, 0}, 3);
  archer->SetHatedBattleRole(target);
  Give(*archer, PassiveType::连珠箭, 50);
  Give(*archer, PassiveType::弹道弹射, 1);
  Act(archer, InvisibleAttackData{30, true});
  ASSERT_EQ(battle->FlyingThrows().size(), 1u);
  EXPECT_EQ(battle->FlyingThrows()[0]->DamagePre(), 100);
  EXPECT_EQ(battle->FlyingThrows()[0]->HitCount(), 2);
  Wait(0.15f);
  ASSERT_EQ(battle->FlyingThrows().size(), 2u);
  EXPECT_EQ(battle->FlyingThrows()[1]->DamagePre(), 50);
  EXPECT_EQ(archer->AtkCount(), 2);
}

TEST_F(AtkActionTest, SplitArrowsGoToTheNearestOthersInReach) {
  const Ref<BattleRole> archer = Unit(Camp::我方, {0, -2, 0}, 3);
  const Ref<BattleRole> far = Unit(Camp::敌方, {0, 0.9f, 0});         // 2.9 away
  const Ref<BattleRole> nearer = Unit(Camp::敌方, {1, -1, 0});        // 1.41
  const Ref<BattleRole> nearest = Unit(Camp::敌方, {0, -1, 0});       // 1.0
  const Ref<BattleRole> outOfReach = Unit(Camp::敌方, {0, 1.5f, 0});  // 3.5
  archer->SetHatedBattleRole(target);
  Give(*archer, PassiveType::分裂箭, 2);
  Act(archer);
  const std::vector<Ref<Throw>>& flying = battle->FlyingThrows();
  ASSERT_EQ(flying.size(), 3u);
  EXPECT_EQ(flying[0]->Target(), target);
  EXPECT_FALSE(flying[0]->IsFenlie());
  EXPECT_EQ(flying[1]->Target(), nearest);
  EXPECT_EQ(flying[2]->Target(), nearer);
  EXPECT_TRUE(flying[1]->IsFenlie());
  EXPECT_EQ(flying[1]->HitCount(), 1);
  (void)far;
  (void)outOfReach;
}

TEST_F(AtkActionTest, NoShotAtATargetThatIsGone) {
  const Ref<BattleRole> archer = Unit(Camp::我方, {0, -2, 0}, 3);
  archer->SetHatedBattleRole(target);
  target->Dead();
  Act(archer);
  EXPECT_TRUE(battle->FlyingThrows().empty());
}

}  // namespace
}  // namespace combat_test
