/*
 * Checks the derived stats of a unit against numbers worked out by hand. Tables of cases feed the
 * parameterised tests; for a wave enemy the body applies passives, buffs, kills, inheritance and
 * wounds in that order, then reads one stat. The single tests cover what a table row cannot
 * express, such as saved heroes, halos, the base unit and terms that depend on the current state.
 * Saved upgrades, saved heroes and the reinforcement record are set before the unit that reads
 * them is made, while halos may change afterwards, since the stats follow them.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/combat/CallData.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/UnitFixture.h"

namespace units_test {
namespace {

using P = PassiveType;

// A buff laid by a case. It carries no duration: the test body gives each one 10 s and runs no
// frames, so none runs out before the stat is read.
struct BuffGiven {
  BuffType type;
  int value;
  int skillId;
};

// One derived stat of a wave enemy (attributes not converted), worked out by hand from the rules.
struct StatCase {
  std::string name;
  // Base numbers as loaded, before passives and buffs. Its atkInterval is a reduction taken off
  // the family's default, not the interval itself: with a default of 0.4, both 0.4 and 0.5 leave
  // an interval of 0.
  EnemyQueueData q;
  // Flat amounts count before percentages: (900 + 100) × 1.1 = 1100 maximum HP.
  std::vector<Passive> passives;
  std::vector<BuffGiven> buffs;
  // HP taken off before the stat is read, for passives that scale with health. With 250 of 1000
  // gone, one of the paired 火场 terms weighs the missing quarter and the other the remaining three
  // quarters. For the critical rate each is rounded up by itself: 5 + 2 + 3 + 8 = 18. With a
  // maximum of 0 both weigh nothing, and attack stays at 100.
  int wound = 0;
  // Kills credited to the unit. A bonus per kill stops at 40 %: ten kills at 5 % give 140 attack,
  // not 150, and ten at 10 % with a 20 % defence debuff give 100 + 40 - 20 = 120. A penalty has no
  // such limit: ten at -5 % give 50.
  int kills = 0;
  // Share in percent that a clone keeps of its stats, rounded up: 9 dodge at 50 % is 4.5, read as
  // 5. At 0 the unit is no clone and gets no call data.
  int inherit = 0;
  std::function<float(const BattleRole&)> stat;
  float expected = 0;
};

// Takes the record by value, so the edit changes a copy and kPlain keeps its numbers for the other
// cases.
EnemyQueueData With(EnemyQueueData q, const std::function<void(EnemyQueueData&)>& edit) {
  edit(q);
  return q;
}

// The getters wrapped from here to CircleOf return whole numbers; the wrappers give them the float
// signature of StatCase::stat, so whole and fractional stats share one comparison.
float MaxHpOf(const BattleRole& u) {
  return static_cast<float>(u.MaxHp());
}
float AtkOf(const BattleRole& u) {
  return static_cast<float>(u.Atk());
}
float DefOf(const BattleRole& u) {
  return static_cast<float>(u.Def());
}
float HitOf(const BattleRole& u) {
  return static_cast<float>(u.Hit());
}
float DodgeOf(const BattleRole& u) {
  return static_cast<float>(u.Dodge());
}
float CircleOf(const BattleRole& u) {
  return static_cast<float>(u.Circle());
}

// 1000 HP, 100 attack and 100 defence, so a percentage reads straight off the result: -150 %
// defence is 100 - 150 = -50, while the same on attack stops at 0.
const EnemyQueueData kPlain = Wave(1000, 100, 100);

// Rows are filled by position: name, base record, passives, buffs, wound, kills, inherited share,
// stat, expected value. Shares between critical and dodge round up: 10 critical plus 10 % of 15
// dodge is 11.5, expected as 12, and 15 dodge plus 25 % of 10 critical is 17.5, expected as 18.
// Critical power starts from 1.5 and takes percentages as hundredths: 1.5 + 0.5 + 0.2 = 2.2.
// Attack speed adds up the same way from 1: 1 + 0.5 - 0.2 + 0.1 = 1.4, with 5 as its ceiling.
std::vector<StatCase> StatCases() {
  return {
      {"HpPercentRaisesTheTotal", kPlain, {{P::生命上限百分比, 10}}, {}, 0, 0, 0, MaxHpOf, 1100},
      {"FlatHpComesBeforeThePercent",
       With(kPlain, [](auto& q) { q.hp = 900; }),
       {{P::生命值, 100}, {P::生命上限百分比, 10}},
       {},
       0,
       0,
       0,
       MaxHpOf,
       1100},
      // 50 × 301 / 100 = 150.5
      {"ACloneKeepsItsShareRoundedUp",
       With(kPlain, [](auto& q) { q.hp = 301; }),
       {},
       {},
       0,
       0,
       50,
       MaxHpOf,
       151},
      {"KillBonusIsCappedAtForty", kPlain, {{P::击杀单位增加攻击力百分比, 5}}, {}, 0, 10, 0, AtkOf, 140},
      {"KillPenaltyIsNotCapped", kPlain, {{P::击杀单位增加攻击力百分比, -5}}, {}, 0, 10, 0, AtkOf, 50},
      {"AttackNeverGoesBelowZero", kPlain, {{P::攻击力百分比, -150}}, {}, 0, 0, 0, AtkOf, 0},
      // 750 of 1000 HP: 0.25 × 20 + 0.75 × 20
      {"AttackFollowsTheHpRatios",
       kPlain,
       {{P::火场攻击, 20}, {P::逆火场攻击, 20}},
       {},
       250,
       0,
       0,
       AtkOf,
       120},
      {"BuffsOfDifferentSkillsStack",
       kPlain,
       {},
       {{BuffType::增加攻击力, 10, 1}, {BuffType::增加攻击力, 20, 2}, {BuffType::减少攻击力, 5, 3}},
       0,
       0,
       0,
       AtkOf,
       125},
      {"HpRatiosReadZeroWithoutMaximumHp",
       With(kPlain, [](auto& q) { q.hp = 0; }),
       {{P::火场攻击, 50}, {P::逆火场攻击, 50}},
       {},
       0,
       0,
       0,
       AtkOf,
       100},
      // 101 × 50 / 100 = 50.5
      {"ACloneAttackIsRoundedUp", With(kPlain, [](auto& q) { q.atk = 101; }), {}, {}, 0, 0, 50, AtkOf, 51},
      {"DefenceGoesNegative", kPlain, {{P::防御力百分比, -150}}, {}, 0, 0, 0, DefOf, -50},
      {"DefenceKillBonusIsCapped",
       kPlain,
       {{P::击杀单位增加防御力百分比, 10}},
       {{BuffType::减少防御力, 20, 1}},
       0,
       10,
       0,
       DefOf,
       120},
      {"HitAddsPassivesAndBuffsAndAHundred",
       With(kPlain, [](auto& q) { q.hit = 10; }),
       {{P::命中, 5}},
       {{BuffType::增加命中, 10, 1}, {BuffType::减少命中, 5, 2}},
       0,
       0,
       0,
       HitOf,
       120},
      // 7 × 50 / 100 = 3.5
      {"ACloneHitIsRoundedUpBeforeTheHundred",
       With(kPlain, [](auto& q) { q.hit = 7; }),
       {},
       {},
       0,
       0,
       50,
       HitOf,
       104},
      {"ACloneDodgeIsRoundedUp", With(kPlain, [](auto& q) { q.dodge = 9; }), {}, {}, 0, 0, 50, DodgeOf, 5},
      // 750 of 1000 HP: ceil(0.25 × 10) + ceil(0.75 × 10)
      {"CircleRoundsEachHpTermUp",
       With(kPlain, [](auto& q) { q.circle = 5; }),
       {{P::暴击, 2}, {P::火场暴击, 10}, {P::逆火场暴击, 10}},
       {},
       250,
       0,
       0,
       CircleOf,
       18},
      {"TrueCircleAddsAShareOfDodge",
       With(kPlain, [](auto& q) { q.circle = 10, q.dodge = 15; }),
       {{P::闪避转换暴击, 10}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return static_cast<float>(u.TrueCircle()); },
       12},
      {"TrueDodgeAddsAShareOfCircle",
       With(kPlain, [](auto& q) { q.circle = 10, q.dodge = 15; }),
       {{P::暴击转换闪避, 25}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return static_cast<float>(u.TrueDodge()); },
       18},
      {"CircleDefAddsItsPassive",
       With(kPlain, [](auto& q) { q.circleDef = 5; }),
       {{P::暴击防御, 5}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return static_cast<float>(u.CircleDef()); },
       10},
      {"CirclePowerStartsAtOneAndAHalf",
       With(kPlain, [](auto& q) { q.circlePower = 50; }),
       {{P::暴击伤害, 20}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.CirclePower(); },
       2.2f},
      {"CirclePowerDefTakesTheReceivedShare",
       With(kPlain, [](auto& q) { q.circlePowerDef = 30; }),
       {{P::受到暴击伤害百分比, 10}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.CirclePowerDef(); },
       0.2f},
      // family 拳掌 (default 4 tenths): (0.4 + 0.2) × 1.5 × 0.5
      {"IntervalTakesFlatThenPercentThenFamily",
       kPlain,
       {{P::攻击间隔, 2}, {P::攻击间隔百分比, 50}, {P::拳掌攻击间隔提高, -50}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.AtkInterval(); },
       0.45f},
      {"AReductionReachingTheDefaultLeavesNoInterval",
       With(kPlain, [](auto& q) { q.atkInterval = 0.4f; }),
       {},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.AtkInterval(); },
       0},
      {"AReductionPastTheDefaultLeavesNoInterval",
       With(kPlain, [](auto& q) { q.atkInterval = 0.5f; }),
       {},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.AtkInterval(); },
       0},
      {"AttackSpeedSumsBuffsPassivesAndFamily",
       kPlain,
       {{P::拳掌攻速提高, 10}},
       {{BuffType::增加攻速, 50, 1}, {BuffType::减少攻速, 20, 2}},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.AtkSpeed(); },
       1.4f},
      {"AttackSpeedIsCappedAtFive",
       kPlain,
       {{P::攻击速度, 1000}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.AtkSpeed(); },
       5},
      // (100 + 20) × (1 + (50 + 10 - 10) / 100) / 100
      {"SpeedAddsFlatThenPercent",
       kPlain,
       {{P::移动速度, 20}, {P::移动速度百分比, 50}},
       {{BuffType::增加移速, 10, 1}, {BuffType::减少移速, 10, 2}},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.Speed(); },
       1.8f},
      {"SpeedNeverGoesBelowZero",
       kPlain,
       {},
       {{BuffType::减少移速, 300, 1}},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.Speed(); },
       0},
      {"RangeAddsItsPassive",
       kPlain,
       {{P::攻击范围, 50}},
       {},
       0,
       0,
       0,
       [](const BattleRole& u) { return u.AtkRange(); },
       1.5f},
  };
}

// Each case runs as a test of its own on a new fixture object and builds its own unit, so kills
// and buffs do not carry over to the next.
class DerivedStatTest : public UnitTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(DerivedStatTest, MatchesTheRule) {
  const StatCase& c = GetParam();
  engine::Ref<BattleRole> unit = WaveEnemy(c.q);
  for (const Passive& passive : c.passives) unit->AddPassive(passive);
  for (const BuffGiven& buff : c.buffs) unit->AppendBuff({buff.type, buff.value, 10, buff.skillId});
  for (int i = 0; i < c.kills; ++i) unit->AddKillCount();
  // A share of 0 must skip this step: it stands for a unit that is no clone, not for a clone that
  // keeps 0 %.
  if (c.inherit > 0) {
    CallData call;
    call.skillId = 1;
    call.inheritValue = c.inherit;
    call.durationTime = 10;
    unit->InheritCall(call);
  }
  // Comes last, so the HP is taken from a unit whose passives, buffs and inherited share are
  // already in place.
  if (c.wound > 0) Wound(*unit, c.wound);
  EXPECT_FLOAT_EQ(c.stat(*unit), c.expected);
}

// The case name ends the test's name, as in
// Cases/DerivedStatTest.MatchesTheRule/HpPercentRaisesTheTotal, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DerivedStatTest, ::testing::ValuesIn(StatCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(UnitTest, AnOwnTroopTakesItsRowAndItsGrowthAtItsLevel) {
  // Growth at level 2: strength 4, constitution 2, agility 2.
  engine::Ref<BattleRole> unit = Unit(Camp::我方, {0, 0, 0}, 1, 2);
  // No saved hero is involved, so the attributes are growth alone; they then raise the stats below
  // above the row's own numbers.
  EXPECT_EQ(unit->Liliang(), 4);
  EXPECT_EQ(unit->Tipo(), 2);
  EXPECT_EQ(unit->Shenfa(), 2);
  // BaseHp leaves attributes out while MaxHp has them in, and the unit starts at the full 1010,
  // not at 1000.
  EXPECT_EQ(unit->BaseHp(), 1000) << "as loaded, before attributes";
  EXPECT_EQ(unit->MaxHp(), 1010) << "1000 + 2 × 5";
  EXPECT_EQ(unit->Hp(), 1010);
  EXPECT_EQ(unit->Atk(), 111) << "ceil(100 + 4 × 2.6)";
  EXPECT_EQ(unit->Def(), 52);
  // The attributes shorten the 0.5 s default by 0.0014 s; the reinforcement test below, where they
  // are ignored, reads the bare 0.5.
  EXPECT_FLOAT_EQ(unit->AtkInterval(), 0.5f - 0.0014f);
  EXPECT_FLOAT_EQ(unit->AtkSpeed(), 1.004f);
  EXPECT_FLOAT_EQ(unit->Speed(), 1.0f);
  EXPECT_FLOAT_EQ(unit->AtkRange(), 1.5f);
  EXPECT_EQ(unit->ThrowId(), 7);
  EXPECT_EQ(unit->Hit(), 100) << "the row's hit, dodge and criticals are not taken";
  EXPECT_EQ(unit->Dodge(), 0);
  EXPECT_EQ(unit->Circle(), 0);
  EXPECT_EQ(unit->CircleDef(), 0);
  EXPECT_FLOAT_EQ(unit->CirclePower(), 1.5f);
  EXPECT_EQ(unit->DamageFrame(), 4);
  EXPECT_EQ(unit->MenpaiId(), 3);
  EXPECT_EQ(unit->Direction(), BattleDirection::Left);
  EXPECT_TRUE(unit->AtkIntervalReady()) << "the first attack is ready at once";
  EXPECT_EQ(unit->KillCount(), 0);
}

// Expected stats of one unit when each troop track is at upgrade level 1; the side it is on
// decides whether the upgrades reach it.
struct UpgradeCase {
  std::string name;
  Camp camp;
  BattleRoleType roleType;
  int maxHp;
  int atk;
  int def;
  float atkSpeed;
};

class TroopUpgradeTest : public UnitTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Level 1 of every troop track at unit level 3: ceil(37.5), ceil(7.5), ceil(4.5), ceil(1.5).
TEST_P(TroopUpgradeTest, AddsEachTrackTimesTheLevelRoundedUp) {
  const UpgradeCase& c = GetParam();
  Save& save = *GameManager::Instance().Save();
  // Saved before the unit is created. Each track is multiplied by the unit's level and rounded up
  // by itself: 2.5 × 3 = 7.5 attack becomes 8, giving 108, and 0.5 × 3 = 1.5 points of attack
  // speed become 2, giving 1.02.
  save.importantBuduiHp = save.importantBuduiAtk = save.importantBuduiDef = save.importantBuduiAtkSpeed = 1;
  engine::Ref<BattleRole> unit = Unit(c.camp, {0, 0, 0}, 4, 3, c.roleType);
  EXPECT_EQ(unit->MaxHp(), c.maxHp);
  // Upgrades go into BaseHp itself, unlike attributes, which show only in MaxHp.
  EXPECT_EQ(unit->BaseHp(), c.maxHp);
  EXPECT_EQ(unit->Atk(), c.atk);
  EXPECT_EQ(unit->Def(), c.def);
  EXPECT_FLOAT_EQ(unit->AtkSpeed(), c.atkSpeed);
}

// The three kinds of own unit get the same upgrades. The enemy row has the same role and level and
// stays at 1000, 100, 50 and 1.0, which are the numbers before upgrades.
INSTANTIATE_TEST_SUITE_P(
    Cases, TroopUpgradeTest,
    ::testing::Values(UpgradeCase{"Troop", Camp::我方, BattleRoleType::小兵, 1038, 108, 55, 1.02f},
                      UpgradeCase{"Hero", Camp::我方, BattleRoleType::英雄, 1038, 108, 55, 1.02f},
                      UpgradeCase{"Summon", Camp::我方, BattleRoleType::召唤物, 1038, 108, 55, 1.02f},
                      UpgradeCase{"Enemy", Camp::敌方, BattleRoleType::小兵, 1000, 100, 50, 1.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(UnitTest, AHeroTakesTheSavedHerosAttributes) {
  // Carries the same role id, 1, as the unit created below, and is in the save before that unit is
  // made.
  auto hero = std::make_shared<Role>();
  hero->roleId = 1;
  hero->roleLevel = 3;
  hero->liliang = 10;
  GameManager::Instance().Save()->roles.push_back(hero);
  engine::Ref<BattleRole> unit = Unit(Camp::我方, {0, 0, 0}, 1, 5, BattleRoleType::英雄);
  // Growth is 2 strength a level: 10 + 2 × 3 = 16. The unit's own level 5 would give 20, so the
  // two levels must stay apart, and Lv still reports 5.
  EXPECT_EQ(unit->Liliang(), 16) << "the saved hero's points plus growth at its own level 3";
  EXPECT_EQ(unit->Tipo(), 3);
  EXPECT_EQ(unit->Lv(), 5);
}

// The value packs two numbers: the ten-thousands are the projectile, the rest is the range in
// hundredths. 20350 gives projectile 2 and range 3.5, 10120 gives projectile 1 and range 1.2.
// Adding the two would make 30470, which reads as projectile 3, so this kind has to be replaced
// rather than summed.
TEST_F(UnitTest, AProjectilePassiveCarriesProjectileAndRangeAndTheLastOneWins) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0}, 1);
  Give(*unit, P::攻击范围, 500);
  Give(*unit, P::弹道, 20350);
  EXPECT_EQ(unit->ThrowId(), 2);
  EXPECT_FLOAT_EQ(unit->AtkRange(), 3.5f) << "whatever the table range and range passives";
  Give(*unit, P::弹道, 10120);
  EXPECT_EQ(unit->PassiveValue(P::弹道), 10120) << "replaced, not added";
  EXPECT_EQ(unit->ThrowId(), 1);
  EXPECT_FLOAT_EQ(unit->AtkRange(), 1.2f);
}

TEST_F(UnitTest, TriggerPassivesGrantSkillIdsOnce) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  Give(*unit, P::触发技能, 31);
  Give(*unit, P::触发技能, 32);
  Give(*unit, P::触发技能, 31);
  // The value of this kind is a skill id, so it goes into a list, in the order given and without
  // the second 31. The total stays 0, because a sum such as 31 + 32 would mean a different skill.
  EXPECT_EQ(unit->TouchSkillIds(), (std::vector<int>{31, 32}));
  EXPECT_EQ(unit->PassiveValue(P::触发技能), 0);
  // A null passive is accepted and adds nothing; the total below is just 3 + 4.
  unit->AddPassive(nullptr);
  Give(*unit, P::攻击力, 3);
  Give(*unit, P::攻击力, 4);
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 7) << "other kinds add up";
}

// Role 1 is a man of sect 3, so four halos match and join the unit's own 1 for a total of 37. The
// entries of 1000, for another sect and for women, would stand out at once if they were counted.
TEST_F(UnitTest, HalosOfTheUnitsSideAddBySideSectRoleAndGender) {
  BattleHaloTables& own = battle->ActorHalo();
  own.AddPassive(P::攻击力, 5);
  own.AddMenpaiPassive(3, P::攻击力, 7);
  own.AddMenpaiPassive(5, P::攻击力, 1000);
  own.AddRolePassive(1, P::攻击力, 11);
  own.AddGenderPassive(Gender::男, P::攻击力, 13);
  own.AddGenderPassive(Gender::女, P::攻击力, 1000);
  engine::Ref<BattleRole> actor = Actor({0, 0, 0}, 1);
  // Has the same role as the troop, so the zero read below comes from the side it is on and not
  // from halos that fail to match its role.
  engine::Ref<BattleRole> enemy = Enemy({1, 0, 0}, 1);
  Give(*actor, P::攻击力, 1);
  EXPECT_EQ(actor->PassiveValue(P::攻击力), 1 + 5 + 7 + 11 + 13);
  EXPECT_EQ(enemy->PassiveValue(P::攻击力), 0) << "the enemy side reads its own tables";
  battle->EnemyHalo().AddRolePassive(1, P::攻击力, 2);
  EXPECT_EQ(enemy->PassiveValue(P::攻击力), 2);
}

// One role, taken over or not, with the attack total expected from the gender halos alone.
struct PuppetCase {
  std::string name;
  int roleId;
  bool takenOver;
  int expected;
};

class PuppetHaloTest : public UnitTest, public ::testing::WithParamInterface<PuppetCase> {};

// Gender halos of kind 1: 男 +3, 傀儡 +10.
TEST_P(PuppetHaloTest, ThePuppetTableIsReadOnce) {
  // A man taken over reads his own gender's table and the puppet one, 3 + 10 = 13. A puppet taken
  // over still gets 10, not 20, since its gender and its state lead to the same table.
  const PuppetCase& c = GetParam();
  battle->ActorHalo().AddGenderPassive(Gender::男, P::攻击力, 3);
  battle->ActorHalo().AddGenderPassive(Gender::傀儡, P::攻击力, 10);
  engine::Ref<BattleRole> unit = Actor({0, 0, 0}, c.roleId);
  if (c.takenOver) unit->AppendBuff({BuffType::操纵, 1, std::numeric_limits<float>::infinity(), 0});
  // Role 2 is a puppet by itself; another unit counts as one while it holds the 操纵 buff.
  EXPECT_EQ(unit->IsKuilei(), c.roleId == 2 || c.takenOver);
  EXPECT_EQ(unit->PassiveValue(P::攻击力), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PuppetHaloTest,
                         ::testing::Values(PuppetCase{"Man", 4, false, 3},
                                           PuppetCase{"TakenOverMan", 4, true, 13},
                                           PuppetCase{"Puppet", 2, false, 10},
                                           PuppetCase{"TakenOverPuppet", 2, true, 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UnitTest, TheBaseUnitIsResetFromItsUpgradesAndReadsOwnHalosAsSectZeroAndMale) {
  Save& save = *GameManager::Instance().Save();
  save.importantHp = 1;
  save.importantDef = 1;
  const engine::Ref<engine::GameObject> object =
      engine::GameObject::Create("Importent", battle->gameObject());
  engine::Ref<BattleRole> base = object->AddComponent<BattleRole>();
  base->Init(0, 0, Camp::我方, BattleRoleType::小兵, nullptr);
  // Works from the saved upgrades, so they are set above. The sum is rounded up, not the upgrade:
  // 255.5 gives 256 and 14.25 gives 15, and HP starts at the maximum.
  base->ResetImportant();
  EXPECT_TRUE(base->IsImportent());
  EXPECT_EQ(base->Hp(), 256) << "ceil(200 + 55.5)";
  EXPECT_EQ(base->MaxHp(), 256);
  EXPECT_EQ(base->Def(), 15) << "ceil(10 + 4.25)";
  EXPECT_EQ(base->Atk(), 0);
  EXPECT_FLOAT_EQ(base->Speed(), 0);
  // Halos added after the reset still count, with no second reset: 256 + 44 = 300 HP, 15 + 5 = 20
  // defence and 0 + 6 = 6 attack.
  battle->ActorHalo().AddPassive(P::生命值, 44);
  battle->ActorHalo().AddMenpaiPassive(0, P::防御力, 5);
  battle->ActorHalo().AddGenderPassive(Gender::男, P::攻击力, 6);
  EXPECT_EQ(base->MaxHp(), 300);
  EXPECT_EQ(base->Def(), 20);
  EXPECT_EQ(base->Atk(), 6);
}

// Init is not called, so the unit has been given no role or side. The halo of 5 must not reach it,
// and the loop asks for each kind in the enumeration, not for 攻击力 alone.
TEST_F(UnitTest, AUnitNeverInitialisedReadsNoPassive) {
  battle->ActorHalo().AddPassive(P::攻击力, 5);
  const engine::Ref<engine::GameObject> object =
      engine::GameObject::Create("Unit", battle->owner().Find("Actor"));
  engine::Ref<BattleRole> unit = object->AddComponent<BattleRole>();
  for (int kind = 0; kind < kPassiveTypeCount; ++kind) EXPECT_EQ(unit->PassiveValue(static_cast<P>(kind)), 0);
}

// The condition is weighed again at each read: alone, 100 × 1.5 = 150; once a living ally is on
// the field, 100 again without any call on the hero. The enemy placed here is no company either.
TEST_F(UnitTest, AloneCountsLivingAlliesOnlyAndGatesTheAlonePassives) {
  engine::Ref<BattleRole> hero = Unit(Camp::我方, {0, 0, 0}, 4, 0, BattleRoleType::英雄);
  Give(*hero, P::独自一人攻击提升, 50);
  engine::Ref<BattleRole> fallen = Unit(Camp::我方, {1, 0, 0}, 4, 0, BattleRoleType::英雄);
  fallen->Dead();
  Enemy({0, 1, 0});
  EXPECT_TRUE(hero->IsAlone()) << "a fallen hero waiting for rebirth does not count";
  EXPECT_EQ(hero->Atk(), 150);
  Actor({-1, 0, 0});
  EXPECT_FALSE(hero->IsAlone());
  EXPECT_EQ(hero->Atk(), 100);
}

TEST_F(UnitTest, TheAttackStateTermsApplyOnlyInTheAttackState) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  unit->owner().AddComponent<BattleFsm>()->Init(unit);
  Give(*unit, P::战斗状态攻击提升, 20);
  Give(*unit, P::战斗状态防御提升, 20);
  EXPECT_EQ(unit->Atk(), 100);
  EXPECT_EQ(unit->Def(), 50);
  // Set directly, without running a state change, so the terms hang on the current state alone:
  // 100 × 1.2 = 120 attack and 50 × 1.2 = 60 defence.
  unit->battleFsm->currentState = &unit->battleFsm->State(BattleStateType::Atk);
  EXPECT_EQ(unit->CurrentStateType(), BattleStateType::Atk);
  EXPECT_EQ(unit->Atk(), 120);
  EXPECT_EQ(unit->Def(), 60);
}

TEST_F(UnitTest, LoadYuanzhuTakesTheRecordAndLeavesIntervalAndCriticalPowers) {
  YuanzhuData y;
  y.RoleId = 1;
  y.Hp = 2000;
  y.Atk = 70;
  y.Def = 30;
  y.AtkSpeed = 150;
  y.Speed = 80;
  y.Hit = 5;
  y.Dodge = 6;
  y.Circle = 7;
  y.CircleDef = 8;
  // The record is passed by address and lives to the end of the test. Its hit, dodge and criticals
  // are taken, unlike those of a role's row; the speeds are percentages, 150 read as 1.5 and 80 as
  // 0.8.
  engine::Ref<BattleRole> unit = Unit(Camp::我方, {0, 0, 0}, 1, 1, BattleRoleType::援兵, &y);
  EXPECT_TRUE(unit->IgnoreAttrAddition());
  EXPECT_EQ(unit->MaxHp(), 2000) << "no constitution, no troop upgrades on the record's HP";
  EXPECT_EQ(unit->Hp(), 2000);
  EXPECT_EQ(unit->Atk(), 70);
  EXPECT_EQ(unit->Def(), 30);
  EXPECT_FLOAT_EQ(unit->AtkSpeed(), 1.5f);
  EXPECT_FLOAT_EQ(unit->Speed(), 0.8f);
  EXPECT_EQ(unit->Hit(), 105);
  EXPECT_EQ(unit->Dodge(), 6);
  EXPECT_EQ(unit->Circle(), 7);
  EXPECT_EQ(unit->CircleDef(), 8);
  EXPECT_FLOAT_EQ(unit->CirclePower(), 1.5f);
  EXPECT_FLOAT_EQ(unit->AtkInterval(), 0.5f) << "the family default";
}

TEST_F(UnitTest, LossHpIsMaximumLessCurrent) {
  engine::Ref<BattleRole> unit = WaveEnemy(Wave(500, 10, 0));
  EXPECT_EQ(unit->LossHp(), 0);
  Wound(*unit, 120);
  EXPECT_EQ(unit->LossHp(), 120);
  // Raising the maximum leaves current HP alone: 600 - 380 = 220, so a unit can be missing more HP
  // than the damage it took.
  Give(*unit, P::生命值, 100);
  EXPECT_EQ(unit->LossHp(), 220);
}

// The maximum is read every frame and kept between reads; each thing it derives from is changed
// after a read.
TEST_F(UnitTest, MaxHpFollowsHalosAndTheSideItFightsFor) {
  engine::Ref<BattleRole> unit = WaveEnemy(Wave(500, 10, 0));
  EXPECT_EQ(unit->MaxHp(), 500);
  battle->EnemyHalo().AddPassive(P::生命值, 40);
  EXPECT_EQ(unit->MaxHp(), 540) << "a halo of its side";
  battle->ActorHalo().AddPassive(P::生命值, 7);
  EXPECT_EQ(unit->MaxHp(), 540) << "the other side's halo";
  // Changing sides drops the enemy halo of 40 and picks up ours of 7: 500 + 7 = 507, not 547. A
  // maximum kept from the last read would still say 540.
  unit->Manipuldate(Camp::我方);
  EXPECT_EQ(unit->MaxHp(), 507) << "taken over, it reads our halos";
}

}  // namespace
}  // namespace units_test
