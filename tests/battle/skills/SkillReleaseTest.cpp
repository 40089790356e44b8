/*
 * Casts skills by id through Battle::ReleaseSkill in small hand-placed battles and checks who
 * loses or regains HP, which banners and numbers the screen was asked to show, and which summons
 * appear. A typical test places units on both sides, sets buffs, passives or a current target,
 * calls Cast, then compares HpLost with exact amounts. The fixture's recording view also shows
 * whether a refused release stayed silent. OnlyYiTest reuses the fixture for a table of skill and
 * role pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/support/SkillFixture.h"

namespace battle_test {
namespace {

// Skill-name banners, on top of what the other captures record.
class BannerView : public CapturedView {
 public:
  // The view is copied into a std::string, so the banners stay readable after the cast has
  // returned.
  void ShowSkill(const BattleRole&, std::string_view skillName) override { banners.emplace_back(skillName); }
  std::vector<std::string> banners;
};

class SkillReleaseTest : public SkillTest {
 protected:
  // Over the screen the start-up chain installed.
  void SetUp() override {
    SkillTest::SetUp();
    // The view installed itself when the fixture was constructed, but the base SetUp has put
    // another screen in place since, so it must be installed again, after that call.
    BattleView::Install(&view);
  }

  // Its destructor installs nullptr, so the battle keeps no pointer to the view of a finished
  // test.
  BannerView view;
};

// Passing ableFenxue as false is what lets a caster under 封穴 through. The tests here leave
// ableFantan and damagePre at their defaults.
SkillReleaseResult Cast(Battle& battle, const engine::Ref<BattleRole>& caster, int skillId,
                        bool ableFenxue = true, bool ableFantan = true, int damagePre = 100) {
  return battle.ReleaseSkill(caster, skillId, 1, ableFenxue, ableFantan, damagePre);
}

// The same sealed caster tries the same skill twice, so the flag alone decides. The refused try
// must leave no trace: no HP lost and no banner.
TEST_F(SkillReleaseTest, ASealedCasterCastsOnlyWhereTheSealDoesNotCount) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0, 0.6f, 0});
  caster->AddBuff({BuffType::封穴, 1, 5, 61});
  EXPECT_FALSE(Cast(battle(), caster, 901).releaseSuccess);
  EXPECT_EQ(HpLost(foe), 0);
  EXPECT_TRUE(view.banners.empty()) << "no banner for a failed release";
  EXPECT_TRUE(Cast(battle(), caster, 901, false).releaseSuccess);
  EXPECT_EQ(HpLost(foe), 30);
  EXPECT_EQ(view.banners, std::vector<std::string>{"环击"});
}

// The reach ends somewhere between 0.9 and 1.2. The ally at 0.3 is nearer than the foe that is
// hit, so it is spared for its side and not for its distance.
TEST_F(SkillReleaseTest, AroundHitsTheOtherSideInRange) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> ally = Ally({0.3f, 0, 0});
  engine::Ref<BattleRole> inside = Foe({0, 0.9f, 0});
  engine::Ref<BattleRole> outside = Foe({0, 1.2f, 0});
  EXPECT_TRUE(Cast(battle(), caster, 901).releaseSuccess);
  EXPECT_EQ(HpLost(inside), 30);
  EXPECT_EQ(HpLost(outside), 0);
  EXPECT_EQ(HpLost(ally), 0);
  EXPECT_EQ(HpLost(caster), 0);
}

TEST_F(SkillReleaseTest, SkillReductionAndSkillLifesteal) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0, 0.5f, 0});
  foe->AddPassive(Passive{PassiveType::受到技能伤害减少, 20});
  caster->AddPassive(Passive{PassiveType::技能吸血, 30});
  caster->AddPassive(Passive{PassiveType::全能吸血, 20});
  // The caster is hurt first, so that the HP it wins back shows as a smaller loss.
  caster->AddHp(-50, nullptr);
  Cast(battle(), caster, 901);
  // 30 - ceil(30 x 20 / 100) = 24 dealt; ceil(24 x 50 / 100) = 12 back to the caster.
  EXPECT_EQ(HpLost(foe), 24);
  // The two lifesteal passives add up, 30 + 20 = 50, and work on the 24 actually dealt, not on the
  // 30 before the reduction.
  EXPECT_EQ(HpLost(caster), 50 - 12);
}

// The foe returns 30 x 50 / 100 = 15. If the caster's own 100 then applied to that, the foe would
// end at 30 + 15 = 45 instead of 30.
TEST_F(SkillReleaseTest, AReflectedSkillComesBackAtItsPercentageAndOnlyOnce) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0, 0.5f, 0});
  foe->AddPassive(Passive{PassiveType::技能反弹, 50});
  caster->AddPassive(Passive{PassiveType::技能反弹, 100});
  Cast(battle(), caster, 901);
  EXPECT_EQ(HpLost(foe), 30) << "the reflected cast is not reflected again";
  EXPECT_EQ(HpLost(caster), 15);
}

TEST_F(SkillReleaseTest, ACharmedCastersHealHealsTheOtherSideAndItsHarmHitsItsOwn) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> ally = Ally({0.4f, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0, 0.5f, 0});
  // All three start 100 down, so a heal of 30 reads as 70 and a unit that was passed over still
  // reads 100.
  for (const auto& unit : {caster, ally, foe}) unit->AddHp(-100, nullptr);
  Cast(battle(), caster, 917);
  EXPECT_EQ(HpLost(caster), 70) << "the caster heals itself";
  EXPECT_EQ(HpLost(ally), 70);
  EXPECT_EQ(HpLost(foe), 100);

  caster->AddBuff({BuffType::魅惑, 1, 5, 63});
  Cast(battle(), caster, 917);
  EXPECT_EQ(HpLost(foe), 70);
  EXPECT_EQ(HpLost(ally), 70);
  // The charm is still on: caster and ally go from 70 back to 100, while the foe keeps the 70 its
  // heal left it with.
  Cast(battle(), caster, 901);
  EXPECT_EQ(HpLost(caster), 100) << "its harm hits its own side, itself included";
  EXPECT_EQ(HpLost(ally), 100);
  EXPECT_EQ(HpLost(foe), 70);
}

// The wounded ally stands 0.4 away, where the test above shows 917 healing an ally by 30, so the
// buff and not the distance keeps it at 100.
TEST_F(SkillReleaseTest, AHealSkipsUnitsWithGrievousWounds) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleRole> wounded = Ally({0.4f, 0, 0});
  wounded->AddHp(-100, nullptr);
  wounded->AddBuff({BuffType::重伤, 1, 5, 67});
  Cast(battle(), caster, 917);
  EXPECT_EQ(HpLost(wounded), 100);
}

struct OnlyYiCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  int skillId;
  int roleId;
  bool succeeds;
};

class OnlyYiTest : public SkillReleaseTest, public ::testing::WithParamInterface<OnlyYiCase> {};

// The four cases pair both skills with both roles. HP is compared with the expected success as
// well, so a refused cast must also leave its target unhurt.
TEST_P(OnlyYiTest, HealerSkillsFireOnlyForHealersAndOthersOnlyForOthers) {
  const OnlyYiCase& c = GetParam();
  engine::Ref<BattleRole> caster = Ally({0, 0, 0}, c.roleId);
  engine::Ref<BattleRole> foe = Foe({0, 0.5f, 0});
  caster->SetHatedBattleRole(foe);
  // A healer acts on its own side; the touch lands on its current target all the same.
  if (c.roleId == kHealer) {
    engine::Ref<BattleRole> patient = Ally({0.2f, 0, 0});
    // Replaces the foe set above, since a unit has one current target.
    caster->SetHatedBattleRole(patient);
    EXPECT_EQ(Cast(battle(), caster, c.skillId).releaseSuccess, c.succeeds);
    EXPECT_EQ(HpLost(patient) > 0, c.succeeds);
  } else {
    EXPECT_EQ(Cast(battle(), caster, c.skillId).releaseSuccess, c.succeeds);
    EXPECT_EQ(HpLost(foe) > 0, c.succeeds);
  }
}

const OnlyYiCase kOnlyYiCases[] = {
    {"OthersSkillByOther", 902, kTroop, true},
    {"OthersSkillByHealer", 902, kHealer, false},
    {"HealersSkillByHealer", 903, kHealer, true},
    {"HealersSkillByOther", 903, kTroop, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, OnlyYiTest, ::testing::ValuesIn(kOnlyYiCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillReleaseTest, AHealersBuffTouchOnlyBuffsTheAllyItHeals) {
  engine::Ref<BattleRole> healer = Ally({0, 0, 0}, kHealer);
  engine::Ref<BattleRole> patient = Ally({0.3f, 0, 0});
  // Its own defences would send damage back at whoever hits it.
  patient->AddPassive(Passive{PassiveType::反震, 100});
  patient->AddPassive(Passive{PassiveType::技能反弹, 100});
  healer->SetHatedBattleRole(patient);
  EXPECT_TRUE(Cast(battle(), healer, 919).releaseSuccess);
  EXPECT_EQ(patient->BuffValue(BuffType::增加攻击力), 20);
  EXPECT_EQ(HpLost(patient), 0);
  EXPECT_EQ(HpLost(healer), 0);
  // No number at all may appear, so a hit for zero that still showed one would fail here even
  // though nobody lost HP.
  EXPECT_TRUE(view.numbers.empty());
}

// Refused in two ways: first with no target set, then with a target that was chosen alive and died
// before the cast.
TEST_F(SkillReleaseTest, ATouchNeedsATargetThatIsThere) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  EXPECT_FALSE(Cast(battle(), caster, 902).releaseSuccess);
  engine::Ref<BattleRole> foe = Foe({0, 0.5f, 0});
  caster->SetHatedBattleRole(foe);
  foe->Dead();
  EXPECT_FALSE(Cast(battle(), caster, 902).releaseSuccess);
}

// The blast is measured from the target, not the caster: the foe 0.3 from the centre takes 25, the
// one 1.0 away takes nothing, and the centre itself is left out.
TEST_F(SkillReleaseTest, ABoomOnTheTargetHitsTheUnitsAroundItButNeverIt) {
  engine::Ref<BattleRole> caster = Ally({0, -2, 0});
  engine::Ref<BattleRole> centre = Foe({0, 1, 0});
  engine::Ref<BattleRole> beside = Foe({0.3f, 1, 0});
  engine::Ref<BattleRole> away = Foe({1, 1, 0});
  caster->SetHatedBattleRole(centre);
  EXPECT_TRUE(Cast(battle(), caster, 904).releaseSuccess);
  EXPECT_EQ(HpLost(centre), 0);
  EXPECT_EQ(HpLost(beside), 25);
  EXPECT_EQ(HpLost(away), 0);
  EXPECT_EQ(HpLost(caster), 0);
}

// The unit is already dead when it casts and is its own centre. The ally 0.3 away is hit; the foe
// about 0.36 away, on the dying unit's side, is not.
TEST_F(SkillReleaseTest, ADeathBoomExplodesAroundTheDyingUnitEvenWhenSealed) {
  engine::Ref<BattleRole> dying = Foe({0, 1, 0});
  engine::Ref<BattleRole> near = Ally({0.3f, 1, 0});
  engine::Ref<BattleRole> other = Foe({0.3f, 0.8f, 0});
  dying->AddBuff({BuffType::封穴, 1, 5, 61});
  dying->Dead();
  EXPECT_TRUE(Cast(battle(), dying, 905, false).releaseSuccess);
  EXPECT_EQ(HpLost(near), 25);
  EXPECT_EQ(HpLost(other), 0);
}

// Each cast brings at most three and four may live at once: the first adds 3, the second only 4 -
// 3 = 1, and the third has no room left and fails.
TEST_F(SkillReleaseTest, ASummonSkillSummonsUpToItsMostAlive) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  const size_t before = battle().Actors().size();
  EXPECT_TRUE(Cast(battle(), caster, 906).releaseSuccess);
  EXPECT_EQ(caster->CallBattleRoles().Find(906)->size(), 3u);
  EXPECT_TRUE(Cast(battle(), caster, 906).releaseSuccess);
  EXPECT_EQ(caster->CallBattleRoles().Find(906)->size(), 4u);
  EXPECT_FALSE(Cast(battle(), caster, 906).releaseSuccess);
  EXPECT_EQ(battle().Actors().size(), before + 4);
  // A copy, so the casts tried inside the loop cannot disturb the list being walked.
  const std::vector<engine::Ref<BattleRole>> summons = *caster->CallBattleRoles().Find(906);
  for (const engine::Ref<BattleRole>& summon : summons) {
    EXPECT_EQ(summon->RoleType(), BattleRoleType::召唤物);
    EXPECT_EQ(summon->RoleId(), kTroop);
    // A summon cannot summon.
    EXPECT_FALSE(Cast(battle(), summon, 906).releaseSuccess);
  }
  // One number of this type per summon that arrived, and none for the refused casts.
  EXPECT_EQ(std::count_if(view.numbers.begin(), view.numbers.end(),
                          [](const CapturedView::Number& n) { return n.type == DamageItemType::援助; }),
            4);
}

TEST_F(SkillReleaseTest, AnEnemysSummonsJoinTheEnemies) {
  engine::Ref<BattleRole> caster = Foe({0, 2, 0});
  const size_t before = battle().Enemies().size();
  EXPECT_TRUE(Cast(battle(), caster, 906).releaseSuccess);
  EXPECT_EQ(battle().Enemies().size(), before + 3);
  EXPECT_EQ(battle().Enemies().back()->Camp(), Camp::敌方);
}

TEST_F(SkillReleaseTest, SummonsThatLeaveTheFieldFreeTheirPlaceOnlyOnTheOwnSide) {
  for (const bool enemySide : {false, true}) {
    engine::Ref<BattleRole> caster = enemySide ? Foe({0, 2, 0}) : Ally({0, 0, 0});
    ASSERT_TRUE(Cast(battle(), caster, 906).releaseSuccess);
    // Copied before the summons die: these references are needed later to see that the units are
    // gone, whatever happens to the caster's own list.
    const std::vector<engine::Ref<BattleRole>> first = *caster->CallBattleRoles().Find(906);
    ASSERT_EQ(first.size(), 3u);
    for (const engine::Ref<BattleRole>& summon : first) {
      summon->Dead();
      battle().RemoveBattleRole(summon);
    }
    // Removed units are not expected to be destroyed at once; a few frames must run before their
    // references test false.
    world_->Frames(4);
    for (const engine::Ref<BattleRole>& summon : first) EXPECT_FALSE(summon) << "destroyed";
    // Three at a time, four at most: the own side's caster summons three again, an enemy caster
    // only min(3, 4 - 3) = 1, and then none for the rest of the battle.
    ASSERT_TRUE(Cast(battle(), caster, 906).releaseSuccess);
    EXPECT_EQ(caster->CallBattleRoles().Find(906)->size(), enemySide ? 1u : 3u);
    // The own side's count falls with its losses and climbs to 3 again, while an enemy's keeps its
    // dead: 3 + 1 = 4.
    EXPECT_EQ(caster->CallCount(906), enemySide ? 4 : 3);
    if (enemySide) {
      const std::vector<engine::Ref<BattleRole>> fourth = *caster->CallBattleRoles().Find(906);
      for (const engine::Ref<BattleRole>& summon : fourth) {
        summon->Dead();
        battle().RemoveBattleRole(summon);
      }
      world_->Frames(2);
      EXPECT_FALSE(Cast(battle(), caster, 906).releaseSuccess);
    }
  }
}

// Unlike a touch, a grab does not need a target to succeed, and its banner is shown too.
TEST_F(SkillReleaseTest, AGrabWithNobodyInReachStillCasts) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  EXPECT_TRUE(Cast(battle(), caster, 907).releaseSuccess);
  EXPECT_EQ(view.banners, std::vector<std::string>{"擒拿"});
}

// The caster is neither sealed nor a summon, so each refusal comes from the skill id. The id is
// streamed out to name the one that failed.
TEST_F(SkillReleaseTest, KindsThatAreNotCastFail) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  for (int skillId : {910, 911, 912, 913, 908, 909, 0, 99999}) {
    EXPECT_FALSE(Cast(battle(), caster, skillId).releaseSuccess) << skillId;
  }
}

// Both passives are tried on one hit, but 910 is of a kind that is not cast, so only the banner of
// 904 appears. The 25 on the neighbour equals what Cast gives for 904.
TEST_F(SkillReleaseTest, PassiveGrantedOnHitSkillsFireAtLevelOneEvenWhenSealed) {
  engine::Ref<BattleRole> attacker = Ally({0, -2, 0});
  engine::Ref<BattleRole> target = Foe({0, 1, 0});
  engine::Ref<BattleRole> beside = Foe({0.2f, 1, 0});
  attacker->AddPassive(Passive{PassiveType::触发技能, 904});
  attacker->AddPassive(Passive{PassiveType::触发技能, 910});
  attacker->AddBuff({BuffType::封穴, 1, 5, 61});
  attacker->SetHatedBattleRole(target);
  battle().TouchSkill(attacker);
  EXPECT_EQ(HpLost(beside), 25);
  EXPECT_EQ(view.banners, std::vector<std::string>{"爆击"});
}

TEST_F(SkillReleaseTest, ARandomSpotNearAPointStaysOnTheFieldAndAboveTheLowestRows) {
  // Both points lie at an edge, so clamping must act: around y = -5 a reach of 1 ends at -4, still
  // below the -2.8 limit, and around x = 2.4 only 1.4 to 2.4 is left.
  for (engine::Vector3 pos : {engine::Vector3{2.4f, -5, 0}, engine::Vector3{-2.4f, 5, 0}}) {
    for (int i = 0; i < 50; ++i) {
      const engine::Vector3 spot = battle().AroundRandomPosition(pos, 1);
      EXPECT_GE(spot.x, std::max(-2.4f, pos.x - 1) - 1e-5f);
      EXPECT_LE(spot.x, std::min(2.4f, pos.x + 1) + 1e-5f);
      EXPECT_GE(spot.y, -2.8f - 1e-5f);
      EXPECT_LE(spot.y, 5.0f + 1e-5f);
    }
  }
}

}  // namespace
}  // namespace battle_test
