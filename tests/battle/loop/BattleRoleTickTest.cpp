/*
 * Checks how a single BattleRole reacts to hits, healing, kills, buffs and the passing of time.
 * The fixture's helpers Yuanzhu, Enemy and Actor put units into a running battle, and the tests
 * then change them directly through AddHp, AddPassive and AddBuff. Effects of a hit or a new buff
 * are read back at once, while ageing, regeneration, poison and icons need world_ to step frames.
 * What the player would see is caught by a CapturedView, which a test creates before the action it
 * wants to record. Rules with several outcomes are written as case tables.
 */
#include <gtest/gtest.h>

#include "battle/support/UnitFixture.h"
#include "battle/units/BattleRole.h"
#include "foundation/Param.h"

namespace {

using battle_test::CapturedView;
using battle_test::kEnemy;
using battle_test::kTroop;

// The battle time that one world frame adds, used to work out how much of a buff is left.
constexpr float kStep = 1.0f / 60.0f;

// A second is stepped as 61 frames because sixty float steps of 1/60 need not add up to a full
// second. The extra frame does no harm to a repeat: two calls make 122 frames and pass two
// regeneration steps, not three.
class BattleRoleTickTest : public battle_test::UnitTest {
 protected:
  // Frames until just past the next one-second regeneration step.
  void OneSecond() { world_->Frames(61); }
};

// ---- AddHp ----

struct HpCase {
  const char* name;
  // Applied in order to a unit with 100 hp. Negative values are damage, positive ones healing.
  std::vector<int> changes;
  int expected;
};

class AddHpTest : public battle_test::UnitTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(AddHpTest, HpMovesWithinZeroAndMaxHp) {
  engine::Ref<BattleRole> unit = Yuanzhu(kTroop, {0, -3, 0}, 100);
  ASSERT_EQ(unit->MaxHp(), 100);
  for (int change : GetParam().changes) unit->AddHp(change, nullptr);
  EXPECT_EQ(unit->Hp(), GetParam().expected);
}

// HealIsCapped goes from 100 to 70, and 70 + 100 is cut back to 100. DeadUnitsAreNotHealed reaches
// 0 first, and the 50 that follows is ignored because a unit at zero stays dead. InfiniteDamage
// checks that the largest hit in use also ends at exactly 0.
INSTANTIATE_TEST_SUITE_P(Cases, AddHpTest,
                         ::testing::Values(HpCase{"Damage", {-30}, 70},
                                           HpCase{"HealIsCapped", {-30, 100}, 100},
                                           HpCase{"ExactKill", {-100}, 0}, HpCase{"Overkill", {-250}, 0},
                                           HpCase{"DeadUnitsAreNotHealed", {-100, 50}, 0},
                                           HpCase{"ZeroChangesNothing", {-10, 0}, 90},
                                           HpCase{"InfiniteDamage", {-Param::Infinity}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRoleTickTest, AKillHealsTheKillerCountsAndSpeedsItUp) {
  CapturedView view;
  engine::Ref<BattleRole> killer = Yuanzhu(kTroop, {0, -3, 0}, 1000);
  killer->AddPassive(Passive{PassiveType::击杀恢复生命, 10});
  killer->AddPassive(Passive{PassiveType::击杀恢复目标生命百分比, 10});
  killer->AddPassive(Passive{PassiveType::击杀恢复自身生命百分比, 1});
  killer->AddPassive(Passive{PassiveType::击杀单位提高移速, 30});
  // Makes room for the kill bonuses, which would be lost at full hp because healing stops at the
  // maximum.
  killer->AddHp(-500, nullptr);
  const float speed = killer->Speed();
  // 10 percent of 55 is 5.5, so this maximum shows that the share is rounded up. The share comes
  // from the victim's full hp and not from the 1000 points of damage.
  engine::Ref<BattleRole> victim = Enemy({0, 2, 0}, 55);
  victim->AddHp(-1000, killer);
  // 10 + ceil(55 * 10 / 100) + ceil(1000 * 1 / 100) = 10 + 6 + 10
  EXPECT_EQ(killer->Hp(), 526);
  EXPECT_EQ(killer->KillCount(), 1);
  // A passive value of 30 raises the speed by 0.3, so the value counts in hundredths.
  EXPECT_FLOAT_EQ(killer->Speed(), speed + 0.3f);
  ASSERT_FALSE(view.numbers.empty());
  EXPECT_EQ(view.numbers.back().type, DamageItemType::恢复);
  // The three heals are shown as one number, 10 + 6 + 10, and not one by one.
  EXPECT_EQ(view.numbers.back().value, "26");

  victim->AddHp(-1000, killer);
  EXPECT_EQ(killer->KillCount(), 1) << "a dead unit pays no second bonus";
  EXPECT_EQ(killer->Hp(), 526);
}

TEST_F(BattleRoleTickTest, AnInvisibleKillerGetsNothing) {
  engine::Ref<BattleRole> killer = Yuanzhu(kTroop, {0, -3, 0}, 1000);
  killer->AddPassive(Passive{PassiveType::击杀恢复生命, 10});
  killer->AddPassive(Passive{PassiveType::操作, 1});
  killer->AddHp(-500, nullptr);
  // Any entry in this list makes the unit count as invisible. The killer holds both a kill heal
  // and the passive for taking over, so each would show below if invisibility did not block it.
  killer->InvisibleSkills.push_back({1, 1});
  engine::Ref<BattleRole> victim = Enemy({0, 2, 0});
  victim->AddHp(-1000, killer);
  EXPECT_TRUE(victim->IsDead());
  EXPECT_EQ(killer->Hp(), 500);
  EXPECT_EQ(killer->KillCount(), 0);
  EXPECT_FALSE(victim->ManipulateBattleRole());
}

struct TakeOverCase {
  const char* name;
  BattleRoleType victimType;
  // The value of the killer's 操作 passive, which is the number of units it may hold at one time.
  int control;
  int alreadyControlled;
  bool takenOver;
};

class TakeOverTest : public battle_test::UnitTest, public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(TakeOverTest, AKillerWithControlLeftTakesOverOrdinaryEnemies) {
  const TakeOverCase& c = GetParam();
  CapturedView view;
  engine::Ref<BattleRole> killer = Yuanzhu(kTroop, {0, -3, 0}, 1000);
  killer->AddPassive(Passive{PassiveType::操作, c.control});
  // Uses up control with real kills before the one under test. The enemies stand 0.4 apart and die
  // at once.
  for (int i = 0; i < c.alreadyControlled; ++i)
    Enemy({0.4f * static_cast<float>(i), 3, 0})->AddHp(-1000, killer);
  engine::Ref<BattleRole> victim = Enemy({-1, 2, 0}, 100, c.victimType);
  // Counted after the earlier kills, because those may already have shown a 操控 number that must
  // not be taken for the victim's.
  const size_t before = view.numbers.size();
  victim->AddHp(-1000, killer);
  EXPECT_EQ(victim->ManipulateBattleRole() == killer, c.takenOver);
  // Earlier kills fill the list up to the limit and the victim adds one if it is taken.
  // ControlUsedUp gives min(1, 1) + 0 = 1, SecondOfTwo gives min(2, 1) + 1 = 2.
  EXPECT_EQ(static_cast<int>(killer->ManipulateList().size()),
            std::min(c.control, c.alreadyControlled) + (c.takenOver ? 1 : 0));
  const bool shown = view.numbers.size() > before && view.numbers.back().type == DamageItemType::操控;
  EXPECT_EQ(shown, c.takenOver);
  if (shown) {
    EXPECT_EQ(view.numbers.back().value, "操控");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeOverTest,
                         ::testing::Values(TakeOverCase{"OrdinaryEnemy", BattleRoleType::小兵, 1, 0, true},
                                           TakeOverCase{"Boss", BattleRoleType::英雄, 1, 0, false},
                                           TakeOverCase{"NoControl", BattleRoleType::小兵, 0, 0, false},
                                           TakeOverCase{"ControlUsedUp", BattleRoleType::小兵, 1, 1, false},
                                           TakeOverCase{"SecondOfTwo", BattleRoleType::小兵, 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRoleTickTest, TheBaseUnitIsNeverTakenOver) {
  engine::Ref<BattleRole> base = battle().ImportentBattleRole();
  engine::Ref<BattleRole> enemy = Enemy({0, -2.9f, 0});
  // Leaves plenty of control, so the takeover can fail for no other reason than the victim being
  // the base unit.
  enemy->AddPassive(Passive{PassiveType::操作, 5});
  base->AddHp(-Param::Infinity, enemy);
  EXPECT_TRUE(base->IsDead());
  EXPECT_FALSE(base->ManipulateBattleRole());
  EXPECT_TRUE(enemy->ManipulateList().empty());
}

TEST_F(BattleRoleTickTest, AHitUnitTurnsOnItsAttackerWhenItsTargetIsGoneOrFarther) {
  engine::Ref<BattleRole> unit = Yuanzhu(kTroop, {0, 0, 0}, 1000);
  engine::Ref<BattleRole> far = Enemy({0, 2.5f, 0}, 1000);
  // The attackers stand 2.5 and 0.8 away from the unit. All three have 1000 hp and the hits take
  // 1, so nobody dies and a switch of target comes from the hits alone.
  engine::Ref<BattleRole> near = Enemy({0, 0.8f, 0}, 1000);
  unit->AddHp(-1, near);
  EXPECT_EQ(unit->HatedBattleRole(), near) << "no target yet";
  // Puts the farther enemy back by hand, since the hit before has already turned the unit to the
  // nearer one. The steps build on each other and must keep this order.
  unit->SetHatedBattleRole(far);
  unit->AddHp(-1, near);
  EXPECT_EQ(unit->HatedBattleRole(), near) << "its target was out of range and farther than the attacker";
  unit->AddHp(-1, far);
  EXPECT_EQ(unit->HatedBattleRole(), near) << "the attacker is farther than the current target";
  unit->AddHp(5, far);
  EXPECT_EQ(unit->HatedBattleRole(), near) << "healing switches nothing";
}

TEST_F(BattleRoleTickTest, AHitHealerKeepsItsPatient) {
  engine::Ref<BattleRole> healer = Actor(battle_test::kHealer, {0, 0, 0});
  engine::Ref<BattleRole> patient = Actor(kTroop, {0.5f, 0, 0});
  healer->SetHatedBattleRole(patient);
  // The attacker is nearer than the patient, 0.3 against 0.5, and the healer still does not turn
  // to it.
  engine::Ref<BattleRole> enemy = Enemy({0, 0.3f, 0});
  healer->AddHp(-1, enemy);
  EXPECT_EQ(healer->HatedBattleRole(), patient);
}

// ---- AddBuff ----

struct ResistCase {
  BuffType buff;
  PassiveType resistance;
};

class ResistanceTest : public battle_test::UnitTest, public ::testing::WithParamInterface<ResistCase> {};

// Checks both ends, a resistance of 100 and none at all. The units are bosses because 即死 kills an
// ordinary enemy and is then not stored, while a boss survives it. That lets one check serve all
// the kinds in the table.
TEST_P(ResistanceTest, FullResistanceDropsTheBuffAndNoneKeepsIt) {
  const ResistCase& c = GetParam();
  engine::Ref<BattleRole> resisting = Enemy({0, 2, 0}, 100, BattleRoleType::英雄);
  resisting->AddPassive(Passive{c.resistance, 100});
  // The values after the kind are strength, duration in seconds and the id of the skill it comes
  // from.
  resisting->AddBuff(Buff{c.buff, 5, 10, 1});
  EXPECT_TRUE(resisting->Buffs().empty());
  engine::Ref<BattleRole> open = Enemy({1, 2, 0}, 100, BattleRoleType::英雄);
  open->AddBuff(Buff{c.buff, 5, 10, 1});
  EXPECT_EQ(open->Buffs().size(), 1u);
  EXPECT_FALSE(open->IsDead());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResistanceTest,
                         ::testing::Values(ResistCase{BuffType::减少移速, PassiveType::减速抗性},
                                           ResistCase{BuffType::封穴, PassiveType::封穴抗性},
                                           ResistCase{BuffType::中毒, PassiveType::中毒抗性},
                                           ResistCase{BuffType::魅惑, PassiveType::魅惑抗性},
                                           ResistCase{BuffType::致盲, PassiveType::致盲抗性},
                                           ResistCase{BuffType::束缚, PassiveType::束缚抗性},
                                           ResistCase{BuffType::晕眩, PassiveType::晕眩抗性},
                                           ResistCase{BuffType::重伤, PassiveType::重伤抗性},
                                           ResistCase{BuffType::即死, PassiveType::即死抗性}));

struct InstantDeathCase {
  const char* name;
  // Picks the side. 英雄 together with true is a boss, with false one of the player's heroes.
  bool enemy;
  BattleRoleType type;
  bool dies;
};

class InstantDeathTest : public battle_test::UnitTest,
                         public ::testing::WithParamInterface<InstantDeathCase> {};

TEST_P(InstantDeathTest, KillsTroopsAndOrdinaryEnemiesAndSparesHeroesReinforcementsAndBosses) {
  const InstantDeathCase& c = GetParam();
  CapturedView view;
  engine::Ref<BattleRole> unit;
  if (c.enemy) {
    unit = Enemy({0, 2, 0}, 100, c.type);
  } else if (c.type == BattleRoleType::援兵) {
    // Reinforcements have their own helper; the other units of the player's side get their type
    // through Actor.
    unit = Yuanzhu(kTroop, {0, -3, 0}, 100);
  } else {
    unit = Actor(kTroop, {0, -3, 0}, c.type);
  }
  unit->AddBuff(Buff{BuffType::即死, 1, 5, 7});
  EXPECT_EQ(unit->IsDead(), c.dies);
  // A unit that is spared keeps the buff in its list like any other, without dying from it.
  EXPECT_EQ(unit->Buffs().size(), c.dies ? 0u : 1u) << "a killing 即死 is not stored";
  const bool shown = !view.numbers.empty() && view.numbers.back().value == "即死";
  EXPECT_EQ(shown, c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InstantDeathTest,
    ::testing::Values(InstantDeathCase{"Troop", false, BattleRoleType::小兵, true},
                      InstantDeathCase{"OrdinaryEnemy", true, BattleRoleType::小兵, true},
                      InstantDeathCase{"Hero", false, BattleRoleType::英雄, false},
                      InstantDeathCase{"Reinforcement", false, BattleRoleType::援兵, false},
                      InstantDeathCase{"Boss", true, BattleRoleType::英雄, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplaceCase {
  const char* name;
  int secondSkill;
  int secondValue;
  float secondTime;
  int expectedCount;
  int expectedValue;
  float expectedTime;
};

class ReplaceBuffTest : public battle_test::UnitTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceBuffTest, OneBuffPerSkillTakesOnlyAStrictlyLargerValue) {
  const ReplaceCase& c = GetParam();
  engine::Ref<BattleRole> unit = Enemy({0, 2, 0}, 100, BattleRoleType::英雄);
  // The buff already held: strength 10, three seconds, skill 5. No frame runs in this test, so its
  // time is still exactly 3 unless the second buff replaces it.
  unit->AddBuff(Buff{BuffType::晕眩, 10, 3, 5});
  unit->AddBuff(Buff{BuffType::晕眩, c.secondValue, c.secondTime, c.secondSkill});
  ASSERT_EQ(static_cast<int>(unit->Buffs().size()), c.expectedCount);
  EXPECT_EQ(unit->BuffValue(BuffType::晕眩), c.expectedValue);
  EXPECT_FLOAT_EQ(unit->Buffs()[0].RemainingTime, c.expectedTime);
}

// A buff from the same skill wins with a larger value only, and then brings its own time, even if
// an equal one would last longer. A buff from another skill is kept beside the first, and
// BuffValue adds them up: 10 + 4 = 14, with the first entry still at three seconds.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceBuffTest,
                         ::testing::Values(ReplaceCase{"SmallerIsDropped", 5, 4, 9, 1, 10, 3},
                                           ReplaceCase{"EqualDoesNotRenew", 5, 10, 9, 1, 10, 3},
                                           ReplaceCase{"LargerReplacesValueAndTime", 5, 20, 9, 1, 20, 9},
                                           ReplaceCase{"OtherSkillsStack", 6, 4, 9, 2, 14, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRoleTickTest, TheBaseUnitTakesNoBuffs) {
  engine::Ref<BattleRole> base = battle().ImportentBattleRole();
  // The unit has been given no resistance here, so the buff is turned away because of what the
  // unit is.
  base->AddBuff(Buff{BuffType::减少防御力, 50, 10, 1});
  EXPECT_TRUE(base->Buffs().empty());
}

TEST_F(BattleRoleTickTest, BuffsAgeWithBattleTimeAndExpire) {
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 100, BattleRoleType::英雄);
  unit->AddBuff(Buff{BuffType::减少防御力, 50, 0.5f, 1});
  unit->AddBuff(Buff{BuffType::减少攻击力, 50, 2, 2});
  // 31 frames are about 0.517 seconds, just past the first buff's 0.5. The second has 2 - 0.517 =
  // 1.483 seconds left.
  world_->Frames(31);
  ASSERT_EQ(unit->Buffs().size(), 1u);
  EXPECT_EQ(unit->Buffs()[0].Bufftype, BuffType::减少攻击力);
  EXPECT_NEAR(unit->Buffs()[0].RemainingTime, 2 - 31 * kStep, 0.001f);
  // A kind that is no longer held reads as 0, so callers need not check for it first.
  EXPECT_EQ(unit->BuffValue(BuffType::减少防御力), 0);
}

// ---- regeneration and poison ----

struct RegenCase {
  const char* name;
  // The strength of the 减少生命恢复 buff in percent; 0 means that no such buff is added.
  int lowered;
  bool grievous;
  int expectedHeal;
};

class RegenerationTest : public battle_test::UnitTest, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(RegenerationTest, OnceASecondLessWhatLoweredRegenerationTakes) {
  const RegenCase& c = GetParam();
  CapturedView view;
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  unit->AddPassive(Passive{PassiveType::生命恢复, 5});
  unit->AddPassive(Passive{PassiveType::生命恢复百分比, 1});
  // Leaves 500 hp to regain, so the whole heal shows in the hp and is not cut off at the maximum.
  unit->AddHp(-500, nullptr);
  if (c.lowered > 0) unit->AddBuff(Buff{BuffType::减少生命恢复, c.lowered, 100, 1});
  if (c.grievous) unit->AddBuff(Buff{BuffType::重伤, 1, 100, 2});
  // 59 frames stay just under a second. The two that follow pass it with one frame to spare.
  world_->Frames(59);
  EXPECT_EQ(unit->Hp(), 500) << "nothing before a second has passed";
  world_->Frames(2);
  // base ceil(1000 * 1 / 100 + 5) = 15
  EXPECT_EQ(unit->Hp(), 500 + c.expectedHeal);
  const bool shown = !view.numbers.empty() && view.numbers.back().type == DamageItemType::恢复;
  EXPECT_EQ(shown, c.expectedHeal > 0);
  if (shown) {
    EXPECT_EQ(view.numbers.back().value, std::to_string(c.expectedHeal));
  }
}

// Halved takes 50 percent off 15, and the 7.5 left becomes 8. Grievous stops regeneration entirely
// although its buff has a strength of 1, so holding 重伤 counts and not its value.
INSTANTIATE_TEST_SUITE_P(Cases, RegenerationTest,
                         ::testing::Values(RegenCase{"Full", 0, false, 15}, RegenCase{"Halved", 50, false, 8},
                                           RegenCase{"Stopped", 100, false, 0},
                                           RegenCase{"Grievous", 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRoleTickTest, RegenerationShowsItsNumberEvenAtFullHp) {
  CapturedView view;
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  unit->AddPassive(Passive{PassiveType::生命恢复, 5});
  OneSecond();
  // The hp cannot rise above 1000, yet the number still appears. In the table above it is missing
  // only where the heal itself comes to 0.
  EXPECT_EQ(unit->Hp(), 1000);
  ASSERT_FALSE(view.numbers.empty());
  EXPECT_EQ(view.numbers.back().type, DamageItemType::恢复);
}

TEST_F(BattleRoleTickTest, PoisonHurtsOnceASecondAfterPercentAndResistance) {
  CapturedView view;
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  unit->AddPassive(Passive{PassiveType::毒伤百分比, 20});
  // Taken off as a fixed amount after the percentage: 10 * 1.2 = 12, then 12 - 3 = 9. The other
  // order would give 7 * 1.2 = 8.4.
  unit->AddPassive(Passive{PassiveType::毒抗, 3});
  unit->AddBuff(Buff{BuffType::中毒, 10, 100, 1});
  OneSecond();
  // (10 + 0) * 1.2 - 3 = 9
  EXPECT_EQ(unit->Hp(), 991);
  ASSERT_FALSE(view.numbers.empty());
  EXPECT_EQ(view.numbers.back().type, DamageItemType::中毒);
  EXPECT_EQ(view.numbers.back().value, "9");
  // The second step takes the same 9 again, 991 - 9 = 982, so the poison does not weaken with
  // time.
  OneSecond();
  EXPECT_EQ(unit->Hp(), 982);
}

TEST_F(BattleRoleTickTest, PoisonFullyResistedDealsNothing) {
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  // 10 - 50 is below zero, and such a result takes no hp.
  unit->AddPassive(Passive{PassiveType::毒抗, 50});
  unit->AddBuff(Buff{BuffType::中毒, 10, 100, 1});
  OneSecond();
  EXPECT_EQ(unit->Hp(), 1000);
}

TEST_F(BattleRoleTickTest, NothingTicksWhileTheBattleIsPaused) {
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  unit->AddBuff(Buff{BuffType::中毒, 10, 0.5f, 1});
  battle().Pause();
  // 120 frames are two seconds of play, four times as long as the buff lasts. While paused the
  // buff keeps its full half second, the poison does not bite and the unit stays in place.
  world_->Frames(120);
  EXPECT_EQ(unit->Hp(), 1000);
  EXPECT_FLOAT_EQ(unit->Pos().y, 4.9f) << "nobody walks";
  ASSERT_EQ(unit->Buffs().size(), 1u);
  EXPECT_FLOAT_EQ(unit->Buffs()[0].RemainingTime, 0.5f);
}

// ---- status icons ----

// A screen that hands out numbered icons and remembers which are out.
class IconView : public CapturedView {
 public:
  explicit IconView(engine::Ref<engine::GameObject> host) : host_(host) {}
  // Each call makes a new object with its own component, so icons can be told apart by comparing
  // their references.
  BattleWidget GetDebuffItem() override {
    engine::Ref<engine::GameObject> icon = engine::GameObject::Create("Icon", host_);
    BattleWidget widget = icon->AddComponent<engine::Component>();
    out.push_back(widget);
    return widget;
  }
  // Adds an entry per icon and call and never clears them, so the first entries stay those of the
  // first frame. The position is not recorded.
  void RefreshDebuffItem(const BattleWidget& icon, engine::Vector3, BuffType type) override {
    refreshed.push_back({icon, type});
  }
  void RecycleDebuffItem(const BattleWidget& icon) override { recycled.push_back(icon); }

  // Parent of the icons handed out; it has to be created before the view.
  engine::Ref<engine::GameObject> host_;
  std::vector<BattleWidget> out;
  std::vector<std::pair<BattleWidget, BuffType>> refreshed;
  std::vector<BattleWidget> recycled;
};

TEST_F(BattleRoleTickTest, StatusIconsFollowTheBuffsHeldInTheirOrder) {
  IconView view(engine::GameObject::Create("Icons"));
  engine::Ref<BattleRole> unit = Enemy({0, 4.9f, 0}, 1000, BattleRoleType::英雄);
  // Added before 晕眩 but expected after it, so the icon order cannot come from the order in which
  // the buffs arrived.
  unit->AddBuff(Buff{BuffType::减少攻击力, 5, 0.5f, 1});
  unit->AddBuff(Buff{BuffType::晕眩, 1, 10, 2});
  // The boss survives this one and holds it as a buff, so the missing icon is due to the kind and
  // not to the buff being dropped.
  unit->AddBuff(Buff{BuffType::即死, 1, 10, 3});
  world_->Frame();
  ASSERT_EQ(view.out.size(), 2u) << "即死 never shows an icon";
  ASSERT_EQ(view.refreshed.size(), 2u);
  EXPECT_EQ(view.refreshed[0].second, BuffType::晕眩) << "the states come before the stat kinds";
  EXPECT_EQ(view.refreshed[1].second, BuffType::减少攻击力);
  // Together with the first frame this makes 41, about 0.68 seconds, which outlasts the buff of
  // 0.5 but not the one of 10.
  world_->Frames(40);
  ASSERT_EQ(view.recycled.size(), 1u) << "the icon of the expired buff went back";
  EXPECT_EQ(view.recycled[0], view.refreshed[1].first);
  // Counts how often an icon was handed out, not how many are showing. Still 2 after 41 frames
  // means that no new one was asked for.
  EXPECT_EQ(view.out.size(), 2u) << "the icon still shown is reused every frame";
}

}  // namespace
