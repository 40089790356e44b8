/*
 * Checks how a target's defence skills and passives change one incoming hit, by calling DefSkill
 * straight on the battle rather than through an attack. Units are made with the fixture's Unit,
 * armed through DefSkills, Give and InvisibleSkills, and then judged by three results: the number
 * DefSkill returns, the HP of both sides, and what the captured view was told to show. Scripted
 * spreads fix the random roll wherever a counter deals damage of its own. The second half covers
 * the skills that act on the attacker, and how they treat one that is dead, stealthed or absent.
 */
#include "CombatFixture.h"

namespace combat_test {
namespace {

using engine::Ref;

// How the attacker stands when its blow lands: only a missing object escapes what lands on it.
enum class Attacker { Present, Dead, Stealthed, Missing };

// One row of the table: the target's defences, the state of the attacker, the hit, and the three
// numbers that must come out. Each row gets a new pair of units, so rows do not build on each
// other's HP.
struct DefCase {
  const char* name;
  int defSkill;  // 0 for none
  int sendBack;  // 反震
  int transfer;  // 转伤
  Attacker attacker;
  // True for a critical hit. The 906 rows heal when it is set and do nothing when it is not.
  bool isCircle;
  int damage;
  // What DefSkill returns: the hit after block and transfer, but not netted against a heal. In the
  // critical heal row it is 100 although the target ends where it began, at 800.
  int expectedDealt;
  int expectedTargetHp;
  // Read from the real attacker even in the Missing rows, where DefSkill gets an empty Ref and
  // this unit has to stay at 1000.
  int expectedAttackerHp;
};

// Targets start at 800 of 1000 HP so a heal shows; attackers at 1000.
TEST_F(CombatTest, DefenceReactionsShapeTheHitInOrder) {
  const DefCase cases[] = {
      {"plain", 0, 0, 0, Attacker::Present, false, 100, 100, 700, 1000},
      {"an unblocked hit takes at least 1", 0, 0, 0, Attacker::Present, false, 0, 1, 799, 1000},
      {"blocked", 901, 0, 0, Attacker::Present, false, 100, 0, 800, 1000},
      // d is 0, so 反震 sends back nothing.
      {"blocked with send-back", 901, 50, 0, Attacker::Present, false, 100, 0, 800, 1000},
      {"send-back of the damage taken", 0, 50, 0, Attacker::Present, false, 100, 100, 700, 950},
      {"send-back skill of the incoming damage", 902, 0, 0, Attacker::Present, false, 100, 100, 700, 950},
      // ceil(30 x 100 / 100) = 30 goes to the attacker; d = 70.
      {"transfer", 0, 0, 30, Attacker::Present, false, 100, 70, 730, 970},
      // ceil(50 x 100 / 100) + 30: the attacker loses 80.
      {"transfer and send-back both from the full hit", 0, 50, 30, Attacker::Present, false, 100, 70, 730,
       920},
      {"a stealthed attacker takes both", 0, 50, 30, Attacker::Stealthed, false, 100, 70, 730, 920},
      // The dead lose nothing more (a dead unit's HP stays at 0); the target still sheds its share.
      {"a dead attacker: the transfer still lowers the hit", 0, 50, 30, Attacker::Dead, false, 100, 70, 730,
       0},
      {"attacker missing: no send-back, the transfer still lowers the hit", 0, 50, 30, Attacker::Missing,
       false, 100, 70, 730, 1000},
      // Healed 100 of a critical hit before it lands.
      {"critical heal", 906, 0, 0, Attacker::Present, true, 100, 100, 800, 1000},
      {"critical heal with the attacker missing", 906, 0, 0, Attacker::Missing, true, 100, 100, 800, 1000},
      {"no heal without a critical", 906, 0, 0, Attacker::Present, false, 100, 100, 700, 1000},
  };
  for (const DefCase& c : cases) {
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
    t->AddHp(-200, nullptr);
    if (c.defSkill > 0) t->DefSkills.push_back({c.defSkill, 1});
    Give(*t, PassiveType::反震, c.sendBack);
    Give(*t, PassiveType::转伤, c.transfer);
    if (c.attacker == Attacker::Dead) a->Dead();
    if (c.attacker == Attacker::Stealthed) a->InvisibleSkills.push_back({1, 1});
    // Missing is played by passing an empty Ref while a itself stays alive, so its HP can still be
    // read below. Dead and Stealthed pass the real object, which is why transfer and send-back
    // treat them differently from a missing one.
    const int dealt = battle->DefSkill(c.attacker == Attacker::Missing ? Ref<BattleRole>() : a, t, c.damage,
                                       DamageType::NormalDamage, c.isCircle);
    EXPECT_EQ(dealt, c.expectedDealt) << c.name;
    // For a critical heal the order shows here: 800 + 100 healed - 100 taken = 800.
    EXPECT_EQ(t->Hp(), c.expectedTargetHp) << c.name;
    EXPECT_EQ(a->Hp(), c.expectedAttackerHp) << c.name;
  }
}

// True damage wins over a critical: the first row sets both and expects 真实伤害, not 暴击.
TEST_F(CombatTest, TheNumberShownMatchesTheKindOfHit) {
  const struct {
    DamageType damageType;
    bool isCircle;
    DamageItemType expected;
  } cases[] = {{DamageType::TrueDamage, true, DamageItemType::真实伤害},
               {DamageType::NormalDamage, true, DamageItemType::暴击},
               {DamageType::NormalDamage, false, DamageItemType::伤害}};
  for (const auto& c : cases) {
    // The view outlives the rows, so what the last row showed must go first or the size check
    // below would count it too.
    view.shown.clear();
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
    battle->DefSkill(a, t, 42, c.damageType, c.isCircle);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].type, c.expected);
    EXPECT_EQ(view.shown[0].value, "42");
  }
}

// A full block reports through the skill name alone. A 0 shown as a damage number would make
// view.shown non-empty and fail here.
TEST_F(CombatTest, ABlockShowsTheSkillNameAndNoNumber) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  t->DefSkills.push_back({901, 1});
  battle->DefSkill(a, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(view.skills, std::vector<std::string>{"挡"});
  EXPECT_TRUE(view.shown.empty());
}

// The counter comes on top of the hit and does not reduce it: DefSkill still returns the full 100,
// while the attacker drops from 1000 to 999 and is marked as grabbed.
TEST_F(CombatTest, PullAndCounterStrikesBackAndPullsTheAttacker) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 1.5f, 0});
  t->DefSkills.push_back({903, 1});
  // The counter is 1 % (ceil of Param 1.00) of a 100 damage roll.
  Spreads({0.5f});
  EXPECT_EQ(battle->DefSkill(a, t, 100, DamageType::NormalDamage, false), 100);
  EXPECT_EQ(a->Hp(), 999);
  EXPECT_TRUE(view.Showed(DamageItemType::反击, "反击"));
  EXPECT_TRUE(a->IsGrab());
}

// The same skill as in the test before, with the gap widened from 1.5 to 2.5. Pull and counter
// fail together, so no spread is scripted for a roll.
TEST_F(CombatTest, NoPullWhenTheAttackerIsBeyondTheSkillReach) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 2.5f, 0});
  t->DefSkills.push_back({903, 1});
  battle->DefSkill(a, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(a->Hp(), 1000);
  EXPECT_FALSE(a->IsGrab());
}

TEST_F(CombatTest, ADeadOrStealthedAttackerIsStillPulledAndStruckBack) {
  for (const bool dead : {false, true}) {
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 1.5f, 0});
    t->DefSkills.push_back({903, 1});
    Give(*t, PassiveType::反击恢复生命, 10);
    t->AddHp(-300, nullptr);
    if (dead) {
      a->Dead();
    } else {
      a->InvisibleSkills.push_back({1, 1});
    }
    Spreads({0.5f});
    // 700 - 100, then the counter's 反击恢复生命 10; the counter is 1 % of 100.
    EXPECT_EQ(battle->DefSkill(a, t, 100, DamageType::NormalDamage, false), 100);
    // The target is lowered to 700 beforehand so the 10 it regains is not lost against its
    // maximum.
    EXPECT_EQ(t->Hp(), 610) << (dead ? "dead" : "stealthed");
    // A dead attacker stays at 0 although the counter is still carried out, as the target's heal
    // proves; a stealthed one pays the 1 point.
    EXPECT_EQ(a->Hp(), dead ? 0 : 999);
    EXPECT_TRUE(a->IsGrab());
  }
}

// Stealth does not shield an attacker from the poison the skill puts on it. With an empty Ref
// there is nobody to poison, and the hit must still go through in full instead of touching a
// missing object.
TEST_F(CombatTest, DebuffsAimedAtTheAttackerNeedOnlyItsObject) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> stealthed = Unit(Camp::我方, {0.2f, 0, 0});
  stealthed->InvisibleSkills.push_back({1, 1});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  t->DefSkills.push_back({905, 1});
  battle->DefSkill(a, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(a->BuffValue(BuffType::中毒), 10);
  battle->DefSkill(stealthed, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(stealthed->BuffValue(BuffType::中毒), 10);
  EXPECT_EQ(battle->DefSkill(Ref<BattleRole>(), t, 100, DamageType::NormalDamage, false), 100);
}

}  // namespace
}  // namespace combat_test
