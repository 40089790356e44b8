/*
 * Checks how skills that act as halos are gathered into one set of passive tables per camp.
 * RefreshHaloSkill clears the tables and refills them from the level's bosses and the living
 * heroes; units then read the tables of their own side on top of their own passives. A halo fills
 * the table of its kind: whole side, sect, role or gender. Adding a skill or losing a holder does
 * not rebuild anything, so most tests call the refresh themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/progress/ProgressFixture.h"
#include "data/SkillManager.h"
#include "engine/Resources.h"

namespace progress_test {
namespace {

// Shipped halos, by level 1 to 4:
//   51 every own unit: p7 3/5/8/12          52 own sect 3: p7 5, p15 3 (level 1)
//   53 own women: p8 5, p9 5 (level 1)      54 every enemy: p9 -5/-8/-10/-15
//   55 own sect 31: p7 10, p10 10 (level 1) 56 every enemy: p7 -5, p8 -5 (level 1)
// and two of this test's own: 901 own roles 21 and 25 (no third), 902 with camp 全部.
constexpr int kRolesHalo = 901;
constexpr int kBothCampsHalo = 902;

// The last four entries are type and value for levels 1 to 4, so 7$6 means p7 6 at level 2. In 901
// the role columns read 21, 0, 25: the 0 is an empty column between two used ones.
const std::string kExtraSkills =
    "901,护卫,护卫,0,0,0#0,4,a#b#c#d,2#0#21#0#25#0#0#7$4#7$6#7$8#7$10\n"
    "902,乱世,乱世,0,0,0#0,4,a#b#c#d,0#0#0#0#0#2#0#7$4#7$6#7$8#7$10\n";

enum class Kind { All, Menpai, Role, Gender };

// The key is ignored for the whole-side table. In the keyed tables a key that was never filled
// reads as 0, which the empty role column case relies on.
int Read(const BattleHaloTables& tables, Kind kind, int key, PassiveType type) {
  switch (kind) {
    case Kind::All:
      return tables.Passive().Value(type);
    case Kind::Menpai:
      return tables.MenpaiPassives().Value(key, type);
    case Kind::Role:
      return tables.RolePassives().Value(key, type);
    case Kind::Gender:
      return tables.GenderPassives().Value(key, type);
  }
  return 0;
}

// Looks at all four kinds, so a halo that landed in the wrong table of a side is noticed too.
bool Empty(const BattleHaloTables& tables) {
  return tables.Passive().Empty() && tables.MenpaiPassives().Keys().empty() &&
         tables.RolePassives().Keys().empty() && tables.GenderPassives().Keys().empty();
}

PassiveType P(int type) {
  return static_cast<PassiveType>(type);
}

class BattleHaloTest : public ProgressTest {
 protected:
  // The extra rows must be loaded before the battle begins, because beginning already builds the
  // bosses' halos from the skill data. They are appended to the shipped text so that 51 to 55 stay
  // available. A beforeBegin passed in by the caller is replaced.
  void StartWithExtraSkills(Setup setup = {}) {
    setup.beforeBegin = [] {
      const std::optional<std::string> shipped = engine::LoadText("Datas/Skill");
      ASSERT_TRUE(shipped);
      ASSERT_TRUE(SkillManager::Instance().InitFromText(*shipped + kExtraSkills));
    };
    Start(setup);
  }

  // A reinforcement of plain talent holding one skill at a level.
  engine::Ref<BattleRole> Holder(int skillId, int lv) {
    engine::Ref<BattleRole> unit = Yuanzhu(kPlainHero);
    unit->AddSkill(skillId, lv, false);
    return unit;
  }
};

// The side is the one that gains when the player's hero holds the halo; for a boss it is turned
// round.
struct TableCase {
  const char* name;
  int skillId;
  int lv;
  Camp side;
  Kind kind;
  int key;
  int passiveType;
  int value;
};

class BattleHaloTableTest : public BattleHaloTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(BattleHaloTableTest, AnOwnHolderFillsTheTablesItsHaloNames) {
  const TableCase& c = GetParam();
  StartWithExtraSkills();
  Holder(c.skillId, c.lv);
  battle().RefreshHaloSkill();
  const Camp other = c.side == Camp::我方 ? Camp::敌方 : Camp::我方;
  EXPECT_EQ(Read(battle().HaloTables(c.side), c.kind, c.key, P(c.passiveType)), c.value);
  EXPECT_TRUE(Empty(battle().HaloTables(other))) << "the other side gets nothing";
}

INSTANTIATE_TEST_SUITE_P(
    ByCampAndKind, BattleHaloTableTest,
    ::testing::Values(TableCase{"OwnSide", 51, 1, Camp::我方, Kind::All, 0, 7, 3},
                      TableCase{"OwnSideLevel4", 51, 4, Camp::我方, Kind::All, 0, 7, 12},
                      TableCase{"OwnSect", 52, 1, Camp::我方, Kind::Menpai, 3, 15, 3},
                      TableCase{"OwnWomen", 53, 1, Camp::我方, Kind::Gender, 1, 9, 5},
                      TableCase{"EveryEnemy", 54, 2, Camp::敌方, Kind::All, 0, 9, -8},
                      TableCase{"FirstRole", kRolesHalo, 1, Camp::我方, Kind::Role, 21, 7, 4},
                      TableCase{"ThirdRole", kRolesHalo, 2, Camp::我方, Kind::Role, 25, 7, 6},
                      TableCase{"EmptyRoleColumn", kRolesHalo, 1, Camp::我方, Kind::Role, 0, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The skill is recorded as applied but neither side gains a value, so the record alone does not
// prove an effect.
TEST_F(BattleHaloTest, AHaloForBothCampsChangesNothing) {
  StartWithExtraSkills();
  Holder(kBothCampsHalo, 1);
  battle().RefreshHaloSkill();
  EXPECT_TRUE(Empty(battle().HaloTables(Camp::我方)));
  EXPECT_TRUE(Empty(battle().HaloTables(Camp::敌方)));
  ASSERT_NE(battle().HaloSkillIds().Find(kBothCampsHalo), nullptr) << "it still counts as applied";
}

// Own and enemy are relative to the holder. Halo 54 at level 2 puts -8 on the enemy table for a
// hero, and on the player's table for a boss. The boss is due at minute 9 and not on the field
// yet, so its halo comes from the level table.
TEST_P(BattleHaloTableTest, ABossHaloFillsTheMirroredTables) {
  const TableCase& c = GetParam();
  Setup setup;
  setup.levels =
      battle_test::LevelTable(1, {{.minute = 9, .boss = true, .skillId1 = c.skillId, .skillLv1 = c.lv}});
  StartWithExtraSkills(setup);
  battle().RefreshHaloSkill();
  // The bosses' own side is the enemy side.
  const Camp side = c.side == Camp::我方 ? Camp::敌方 : Camp::我方;
  EXPECT_EQ(Read(battle().HaloTables(side), c.kind, c.key, P(c.passiveType)), c.value);
  EXPECT_TRUE(Empty(battle().HaloTables(c.side)));
}

// No refresh is called here: the values must be there from the start of the battle.
TEST_F(BattleHaloTest, BeginBuildsTheBossesHalos) {
  Setup setup;
  setup.levels = battle_test::LevelTable(1, {{.minute = 9, .boss = true, .skillId1 = 54, .skillLv1 = 2},
                                             {.minute = 9, .boss = true, .skillId1 = 55, .skillLv1 = 1}});
  Start(setup);
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(9)), -8);
  EXPECT_EQ(battle().HaloTables(Camp::敌方).MenpaiPassives().Value(31, P(10)), 10);
}

TEST_F(BattleHaloTest, UnitsReadTheirSidesHalos) {
  Start();
  engine::Ref<BattleRole> troop = Troop();
  engine::Ref<BattleRole> enemy = Enemy();
  // The change is compared rather than the total, since a unit may bring a value of its own.
  const int ownBefore = troop->PassiveValue(P(7));
  const int enemyBefore = enemy->PassiveValue(P(9));
  Holder(51, 1);
  Holder(54, 1);
  battle().RefreshHaloSkill();
  EXPECT_EQ(troop->PassiveValue(P(7)) - ownBefore, 3);
  EXPECT_EQ(enemy->PassiveValue(P(9)) - enemyBefore, -5);
  EXPECT_EQ(troop->PassiveValue(P(9)), 0) << "an enemy-side halo leaves the own side alone";
}

struct OrderCase {
  int firstLv;
  int secondLv;
  int value;
};

class BattleHaloOrderTest : public BattleHaloTest, public ::testing::WithParamInterface<OrderCase> {};

// Holders are met in the order they joined. Level 2 then 3 adds 5 and then the full 8, giving 13
// rather than 8. Level 3 first blocks an equal or lower one, and in every case the recorded level
// is the higher, 3.
TEST_P(BattleHaloOrderTest, AHigherLevelMetLaterAddsOnTopAndALowerOneAddsNothing) {
  Start();
  Holder(51, GetParam().firstLv);
  Holder(51, GetParam().secondLv);
  battle().RefreshHaloSkill();
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(7)), GetParam().value);
  ASSERT_NE(battle().HaloSkillIds().Find(51), nullptr);
  EXPECT_EQ(*battle().HaloSkillIds().Find(51), 3);
}

// Level 2 gives 5 and level 3 gives 8.
INSTANTIATE_TEST_SUITE_P(Holders, BattleHaloOrderTest,
                         ::testing::Values(OrderCase{2, 3, 13}, OrderCase{3, 2, 8}, OrderCase{3, 3, 8}));

TEST_F(BattleHaloTest, ATalentHaloCountsAtLevelOne) {
  Start();
  Yuanzhu(kHaloTalentHero);
  battle().RefreshHaloSkill();
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(7)), 5);
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(8)), 5);
}

// A dead hero and a living troop are both passed over, and their skills are not recorded as
// applied either.
TEST_F(BattleHaloTest, TroopsAndDeadHoldersBringNoHalo) {
  Start();
  Holder(51, 1)->Dead();
  engine::Ref<BattleRole> troop = Troop();
  troop->AddSkill(52, 1, false);
  battle().RefreshHaloSkill();
  EXPECT_TRUE(Empty(battle().HaloTables(Camp::我方)));
  EXPECT_TRUE(battle().HaloSkillIds().Empty());
}

// The value of a dead holder stays in force until something triggers the next refresh.
TEST_F(BattleHaloTest, ARebuildStartsFromNothingAndDeathAloneRebuildsNothing) {
  Start();
  engine::Ref<BattleRole> holder = Holder(51, 1);
  battle().RefreshHaloSkill();
  battle().RefreshHaloSkill();
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(7)), 3)
      << "a second rebuild does not add again";
  holder->Dead();
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(7)), 3);
  battle().RefreshHaloSkill();
  EXPECT_TRUE(Empty(battle().HaloTables(Camp::我方)));
}

// 85 is no halo, so the holder of 51 still goes unnoticed after it is picked. Picking 52 rebuilds
// everything, which brings in the 3 from 51 as well.
TEST_F(BattleHaloTest, PickingAHaloRebuildsTheHalosAndPickingAnotherSkillDoesNot) {
  Start();
  Holder(51, 1);
  battle().ChooseSkill({85, 1});
  EXPECT_TRUE(Empty(battle().HaloTables(Camp::我方)));
  battle().ChooseSkill({52, 1});
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(7)), 3);
}

// The rebuild has to follow the level gain: at the old level 1 the value would be 3.
TEST_F(BattleHaloTest, APickedHaloCountsAtItsNewLevel) {
  Start();
  Yuanzhu(kPlainHero, {51, 0, 0, 0});
  battle().ChooseSkill({51, 2});
  EXPECT_EQ(battle().HaloTables(Camp::我方).Passive().Value(P(7)), 8) << "chosen 2, so level 3";
}

// The list names p7 twice, and 2 + 3 are summed to 5. Role ids 0 and -1 stand for no role and are
// skipped, but that check must not reach the gender form, where 0 is a real key.
TEST_F(BattleHaloTest, KeyedFormsAddPerKindAndIgnoreIdsBelowOne) {
  Start();
  BattleHaloTables tables;
  const std::vector<Passive> list = {{P(7), 2}, {P(8), 1}, {P(7), 3}};
  Battle::SetHaloPassive(tables, HaloTarget::门派, 4, list);
  Battle::SetHaloPassive(tables, HaloTarget::单位, 0, list);
  Battle::SetHaloPassive(tables, HaloTarget::单位, -1, list);
  Battle::SetHaloPassive(tables, Gender::男, list);
  EXPECT_EQ(tables.MenpaiPassives().Value(4, P(7)), 5);
  EXPECT_EQ(tables.MenpaiPassives().Value(4, P(8)), 1);
  EXPECT_TRUE(tables.RolePassives().Keys().empty());
  EXPECT_EQ(tables.GenderPassives().Value(0, P(7)), 5) << "the gender form takes 男 (0) as a key";
}

}  // namespace
}  // namespace progress_test
