/*
 * Drives one battle through kills, direct picks, card events and re-rolls, then reads back its
 * level, kill counter, skill pool and what the recording view was asked to show. Tests call Start
 * or StartWith first, because battle() and view() use objects built there, and then place the
 * units whose skills form the pool. A level-up with a filled pool either waits for a choice or
 * picks by itself; the level rises with the pick, not with the kills.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/progress/ProgressFixture.h"
#include "engine/Random.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

namespace progress_test {
namespace {

// Skills of role 2 as a reinforcement brings them, none of them a halo.
constexpr std::array<int, 4> kSkills = {85, 91, 66, 4};
// Shares no id with kSkills, so two holders give eight skills. At three picks each that is 24, so
// twelve picks cannot empty the pool.
constexpr std::array<int, 4> kOtherSkills = {1, 2, 3, 5};

class BattleLevelUpTest : public ProgressTest {
 protected:
  void StartWith(BattleType battleType, bool autoLevelUp) {
    Setup setup;
    setup.battleType = battleType;
    setup.editSave = [autoLevelUp](Save& s) { s.setting.autoLevelUp = autoLevelUp; };
    Start(setup);
  }

  void Kills(int count) {
    for (int i = 0; i < count; ++i) battle().KillEnemy(0, 0);
  }
};

TEST_F(BattleLevelUpTest, LevelUpsComeAtTheKillsOfTheLadderAndStopAfterTwelvePicks) {
  // Automatic picks let the loop run on; otherwise the first level-up would pause the battle and
  // wait for a card.
  StartWith(BattleType::正常, true);
  Yuanzhu(kPlainHero, kSkills);
  Yuanzhu(kPlainHero, kOtherSkills);
  // Kills needed per level: 2, 5, 10, 20, 30, 40, 50, 60, 80, 100, 150, 200.
  const std::vector<int> expected = {2, 7, 17, 37, 67, 107, 157, 217, 297, 397, 547, 747};
  std::vector<int> levelUpKills;
  // Levels are expected at the running sums of the ladder: 2, 2 + 5 = 7, 7 + 10 = 17, up to 547 +
  // 200 = 747. The 253 kills after that exceed the largest step, so a thirteenth level at the same
  // cost would show up.
  for (int kill = 1; kill <= 1000; ++kill) {
    const int before = battle().Level();
    battle().KillEnemy(0, 0);
    if (battle().Level() != before) {
      EXPECT_EQ(battle().Level(), before + 1) << "one pick per level-up, at kill " << kill;
      levelUpKills.push_back(kill);
    }
  }
  EXPECT_EQ(levelUpKills, expected);
  EXPECT_FALSE(battle().GetChoooseAllSkillIds().empty()) << "skills are left, the ladder ended it";
}

TEST_F(BattleLevelUpTest, KillsAddToTheBattlesEarnings) {
  Start();
  // Experience comes first, money second: 1.5 + 0.25 = 1.75 and 2.25 + 0. GetExperience holds
  // these earnings, while Experience counts kills toward the next level-up.
  battle().KillEnemy(1.5f, 2.25f);
  battle().KillEnemy(0.25f, 0);
  EXPECT_FLOAT_EQ(battle().GetExperience(), 1.75f);
  EXPECT_FLOAT_EQ(battle().GetJinqian(), 2.25f);
}

TEST_F(BattleLevelUpTest, ALevelUpWithNothingToOfferOnlyResetsTheCounter) {
  Start();
  // With no skill holder on the field the threshold of 2 is reached twice, each time dropping the
  // counter to 0. The level stays 0, so the threshold stays 2 and the bar repeats 1/2, 0.
  Kills(4);
  EXPECT_TRUE(view().offers.empty());
  EXPECT_FALSE(battle().IsPause());
  EXPECT_EQ(battle().Level(), 0);
  EXPECT_EQ(battle().Experience(), 0);
  EXPECT_EQ(view().experienceFills, (std::vector<float>{0.5f, 0, 0.5f, 0}));
}

TEST_F(BattleLevelUpTest, TheExperienceBarFillsTowardTheCurrentThreshold) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  Kills(2);
  ASSERT_EQ(view().offers.size(), 1u);
  // The level rises with this pick, so the next kills are measured against 5: 1/5 = 0.2 and 2/5 =
  // 0.4.
  battle().ChooseSkill(view().offers[0].chooseSkills[0]);
  Kills(2);
  // 1 of 2, the level-up (0 of 2), then 1 and 2 of the next 5.
  EXPECT_EQ(view().experienceFills, (std::vector<float>{0.5f, 0, 0.2f, 0.4f}));
}

TEST_F(BattleLevelUpTest, ThePoolHoldsEachSkillOncePerHeroOrReinforcementThatHoldsIt) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  Troop();
  // The zeros are empty slots and add no entry; 85 and 91 come a second time because this unit
  // holds them too.
  engine::Ref<BattleRole> fallen = Yuanzhu(kPlainHero, {85, 0, 91, 0});
  fallen->Dead();
  EXPECT_EQ(battle().GetChoooseAllSkillIds(), (std::vector<int>{85, 91, 66, 4, 85, 91}))
      << "troops add nothing; a reinforcement waiting for rebirth still counts";
}

TEST_F(BattleLevelUpTest, ASkillChosenThreeTimesLeavesThePool) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  battle().ChooseSkill({85, 1});
  battle().ChooseSkill({91, 1});
  // Skill 91 leaves at its third pick, while 85 with one pick stays. Each of the four calls raises
  // the level by one.
  battle().ChooseSkill({91, 2});
  battle().ChooseSkill({91, 3});
  EXPECT_EQ(battle().GetChoooseAllSkillIds(), (std::vector<int>{85, 66, 4}));
  EXPECT_EQ(battle().Level(), 4);
}

TEST_F(BattleLevelUpTest, EveryHolderOfAPickedSkillRisesToTheChosenLevelPlusOne) {
  Start();
  engine::Ref<BattleRole> first = Yuanzhu(kPlainHero, kSkills);
  engine::Ref<BattleRole> second = Yuanzhu(kPlainHero, {91, 0, 0, 0});
  // Reinforcements start with their skills at level 1, so picks at 1, 2 and 3 leave both holders
  // of 91 at 4.
  for (int lv = 1; lv <= 3; ++lv) battle().ChooseSkill({91, lv});
  ASSERT_NE(first->Skills().Find(91), nullptr);
  EXPECT_EQ(*first->Skills().Find(91), 4);
  EXPECT_EQ(*second->Skills().Find(91), 4);
  EXPECT_EQ(*first->Skills().Find(85), 1) << "other skills keep their level";
}

TEST_F(BattleLevelUpTest, ADrawTakesThreeWithoutReplacementAndCanOfferOneSkillTwice) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  Yuanzhu(kPlainHero, kSkills);
  // One pick of 91 makes its next offer level 2; 85, not picked yet, is offered at level 1.
  battle().ChooseSkill({91, 1});
  engine::ScriptedRandom random;
  engine::ScopedRandomOverride use(random);
  // Pool 85 91 66 4 85 91 66 4: index 0 takes 85; the first 85 goes, so index 3 is the second
  // 85; then index 0 is 91.
  random.PushInt(0);
  random.PushInt(3);
  random.PushInt(0);
  EXPECT_EQ(battle().GetChooseSkills(), (std::vector<ChooseSkill>{{85, 1}, {85, 1}, {91, 2}}));
}

TEST_F(BattleLevelUpTest, ASmallPoolOffersWhatItHolds) {
  Start();
  Yuanzhu(kPlainHero, {66, 4, 0, 0});
  const std::vector<ChooseSkill> offers = battle().GetChooseSkills();
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_NE(offers[0].skillId, offers[1].skillId);
}

struct AdCase {
  std::array<int, 4> skills;
  bool showAd;
};

class BattleLevelUpAdTest : public BattleLevelUpTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(BattleLevelUpAdTest, TheChoicePausesTheBattleAndOffersAReRollOnlyForMoreThanThreeEntries) {
  Start();
  Yuanzhu(kPlainHero, GetParam().skills);
  Kills(2);
  ASSERT_EQ(view().offers.size(), 1u);
  EXPECT_EQ(view().offers[0].showAd, GetParam().showAd);
  EXPECT_TRUE(battle().IsPause());
}

INSTANTIATE_TEST_SUITE_P(PoolSizes, BattleLevelUpAdTest,
                         ::testing::Values(AdCase{{85, 91, 66, 0}, false}, AdCase{kSkills, true}));

TEST_F(BattleLevelUpTest, APickedCardAppliesItsSkillAndResumes) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  Kills(2);
  ASSERT_TRUE(battle().IsPause());
  EventManager::Instance().Emit(EventText::ChooseSkillItem, ChooseSkill{66, 1});
  EXPECT_FALSE(battle().IsPause());
  EXPECT_EQ(view().hides, 1);
  EXPECT_EQ(view().iconRefreshes, 1);
  ASSERT_NE(battle().ChooseSkills().Find(66), nullptr);
  EXPECT_EQ(*battle().ChooseSkills().Find(66), 1);
  EXPECT_EQ(battle().Level(), 1);
}

TEST_F(BattleLevelUpTest, APayloadThatIsNoOfferLeavesTheChoiceOpen) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  Kills(2);
  // A bare skill id has the wrong payload type, and the second event carries no payload; neither
  // may pick, hide or resume.
  EventManager::Instance().Emit(EventText::ChooseSkillItem, 66);
  EventManager::Instance().Emit(EventText::ChooseSkillItem);
  EXPECT_TRUE(battle().IsPause());
  EXPECT_EQ(view().hides, 0);
  EXPECT_EQ(battle().Level(), 0);
}

TEST_F(BattleLevelUpTest, ThreeReRollsABattle) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  // The first three calls show an offer each and use up the count of 3; the fourth shows nothing
  // and does not take the count below 0.
  for (int i = 0; i < 4; ++i) battle().RefreshChooseSkillItems();
  EXPECT_EQ(view().offers.size(), 3u);
  EXPECT_EQ(battle().BattleResetTime(), 0);
  EXPECT_TRUE(battle().IsPause());
}

TEST_F(BattleLevelUpTest, AReRollWithAnEmptyPoolCostsNothing) {
  Start();
  battle().RefreshChooseSkillItems();
  EXPECT_TRUE(view().offers.empty());
  EXPECT_EQ(battle().BattleResetTime(), 3);
  EXPECT_FALSE(battle().IsPause());
}

struct AutoCase {
  BattleType battleType;
  bool autoLevelUp;
};

class BattleLevelUpAutoTest : public BattleLevelUpTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(BattleLevelUpAutoTest, AnAutomaticPickNeverPausesTheBattle) {
  StartWith(GetParam().battleType, GetParam().autoLevelUp);
  Yuanzhu(kPlainHero, kSkills);
  engine::ScriptedRandom random;
  engine::ScopedRandomOverride use(random);
  // The draw takes 4, 85 and 66; the pick takes the second offer.
  random.PushInt(3);
  random.PushInt(0);
  // With 4 and 85 taken, 91 and 66 are left, so index 1 is 66. The last number chooses among the
  // offers 4, 85, 66, where index 1 is 85.
  random.PushInt(1);
  random.PushInt(1);
  Kills(2);
  EXPECT_TRUE(view().offers.empty());
  EXPECT_FALSE(battle().IsPause());
  EXPECT_EQ(battle().Level(), 1);
  ASSERT_NE(battle().ChooseSkills().Find(85), nullptr);
  EXPECT_EQ(view().hides, 1);
  EXPECT_EQ(view().iconRefreshes, 1);
}

// Idle mode picks by itself even with the setting off; a normal battle does so because the setting
// is on.
INSTANTIATE_TEST_SUITE_P(IdleOrSetting, BattleLevelUpAutoTest,
                         ::testing::Values(AutoCase{BattleType::挂机, false},
                                           AutoCase{BattleType::正常, true}));

TEST_F(BattleLevelUpTest, ANewBattleForgetsThePicksAndReRollsOfTheLastOne) {
  Start();
  Yuanzhu(kPlainHero, kSkills);
  battle().ChooseSkill({85, 1});
  battle().RefreshChooseSkillItems();
  battle().KillEnemy(0, 0);
  // Begins again in the same world. The pick, the re-roll and the kill before it give the checks
  // something to find cleared.
  world_->Begin();
  EXPECT_TRUE(battle().ChooseSkills().Empty());
  EXPECT_EQ(battle().Level(), 0);
  EXPECT_EQ(battle().BattleResetTime(), 3);
  EXPECT_EQ(battle().Experience(), 0);
}

}  // namespace
}  // namespace progress_test
