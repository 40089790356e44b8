/*
 * Calls the battle's DefSkill directly with a chosen damage and checks what it returns, the HP of
 * both units and what the view was told to show. The defender's skills and passives can block,
 * heal, counter, or pass part of the hit to the attacker, and the expected numbers pin down the
 * order in which they act. Reactions aimed at the attacker need one to be given.
 */
#include "CombatFixture.h"

namespace combat_test {
namespace {

using engine::Ref;

// One hit and its outcome. A zero for a skill or passive means the target goes without it, and the
// attacker's HP shows what came back to it.
struct DefCase {
  const char* name;
  int defSkill;  // 0 for none
  int sendBack;  // 反震
  int transfer;  // 转伤
  bool attackerGone;
  bool isCircle;
  int damage;
  int expectedDealt;
  int expectedTargetHp;
  int expectedAttackerHp;
};

// Targets start at 800 of 1000 HP so a heal shows; attackers at 1000.
TEST_F(CombatTest, DefenceReactionsShapeTheHitInOrder) {
  // A transfer of 30 cuts a hit of 100 to 70 for the target. The send-back of 50 still counts from
  // the 100, so the attacker loses 30 + 50 and ends at 920; counted from the 70 it would end at
  // 935.
  const DefCase cases[] = {
      {"plain", 0, 0, 0, false, false, 100, 100, 700, 1000},
      {"an unblocked hit takes at least 1", 0, 0, 0, false, false, 0, 1, 799, 1000},
      {"blocked", 901, 0, 0, false, false, 100, 0, 800, 1000},
      // d is 0, so 反震 sends back nothing.
      {"blocked with send-back", 901, 50, 0, false, false, 100, 0, 800, 1000},
      {"send-back of the damage taken", 0, 50, 0, false, false, 100, 100, 700, 950},
      {"send-back skill of the incoming damage", 902, 0, 0, false, false, 100, 100, 700, 950},
      {"transfer", 0, 0, 30, false, false, 100, 70, 730, 970},
      {"transfer and send-back both from the full hit", 0, 50, 30, false, false, 100, 70, 730, 920},
      {"attacker gone: no send-back, no transfer", 0, 50, 30, true, false, 100, 100, 700, 1000},
      // Healed 100 of a critical hit before it lands.
      {"critical heal", 906, 0, 0, false, true, 100, 100, 800, 1000},
      {"no heal without a critical", 906, 0, 0, false, false, 100, 100, 700, 1000},
  };
  for (const DefCase& c : cases) {
    // New units for each row keep HP loss and skills from leaking into the next one.
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
    t->AddHp(-200, nullptr);
    if (c.defSkill > 0) t->DefSkills.push_back({c.defSkill, 1});
    Give(*t, PassiveType::反震, c.sendBack);
    Give(*t, PassiveType::转伤, c.transfer);
    // For the missing attacker a null Ref is passed while the unit itself stays alive, so its HP
    // can still be checked as untouched.
    const int dealt = battle->DefSkill(c.attackerGone ? Ref<BattleRole>() : a, t, c.damage,
                                       DamageType::NormalDamage, c.isCircle);
    EXPECT_EQ(dealt, c.expectedDealt) << c.name;
    EXPECT_EQ(t->Hp(), c.expectedTargetHp) << c.name;
    EXPECT_EQ(a->Hp(), c.expectedAttackerHp) << c.name;
  }
}

// The first row is both true damage and critical: the true damage kind wins.
TEST_F(CombatTest, TheNumberShownMatchesTheKindOfHit) {
  const struct {
    DamageType damageType;
    bool isCircle;
    DamageItemType expected;
  } cases[] = {{DamageType::TrueDamage, true, DamageItemType::真实伤害},
               {DamageType::NormalDamage, true, DamageItemType::暴击},
               {DamageType::NormalDamage, false, DamageItemType::伤害}};
  for (const auto& c : cases) {
    // Clearing first lets the size check prove that one hit shows exactly one number.
    view.shown.clear();
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
    battle->DefSkill(a, t, 42, c.damageType, c.isCircle);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].type, c.expected);
    EXPECT_EQ(view.shown[0].value, "42");
  }
}

TEST_F(CombatTest, ABlockShowsTheSkillNameAndNoNumber) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  t->DefSkills.push_back({901, 1});
  battle->DefSkill(a, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(view.skills, std::vector<std::string>{"挡"});
  EXPECT_TRUE(view.shown.empty());
}

// The attacker stands 1.5 away, within the skill's reach. The counter costs it 1 HP and does not
// weaken the hit, which still returns 100.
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

// At 2.5 away the counter is skipped along with the pull, so the attacker keeps its full HP.
TEST_F(CombatTest, NoPullWhenTheAttackerIsBeyondTheSkillReach) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 2.5f, 0});
  t->DefSkills.push_back({903, 1});
  battle->DefSkill(a, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(a->Hp(), 1000);
  EXPECT_FALSE(a->IsGrab());
}

TEST_F(CombatTest, DebuffsAimedAtTheAttackerNeedAnAttacker) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  t->DefSkills.push_back({905, 1});
  battle->DefSkill(a, t, 100, DamageType::NormalDamage, false);
  EXPECT_EQ(a->BuffValue(BuffType::中毒), 10);
  // With no attacker to poison, the skill is passed over and the hit still lands in full.
  EXPECT_EQ(battle->DefSkill(Ref<BattleRole>(), t, 100, DamageType::NormalDamage, false), 100);
}

}  // namespace
}  // namespace combat_test
