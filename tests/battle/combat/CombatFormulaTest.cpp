#include <cmath>
#include <vector>

#include "CombatFixture.h"

namespace combat_test {
namespace {

using engine::Ref;

struct PassiveSet {
  PassiveType type;
  int value;
};

void GiveAll(BattleRole& unit, const std::vector<PassiveSet>& passives) {
  for (const PassiveSet& p : passives) unit.AddPassive(Passive{p.type, p.value});
}

// The spread is a uniform real in [-5, 5] percent, rounded up after scaling.
struct SpreadCase {
  float atk;
  float def;
  float draw;
  int expected;
};

TEST_F(CombatTest, DamageSpreadStaysWithinFivePercent) {
  const SpreadCase cases[] = {
      {100, 0, 0.0f, 95},   // the formula gives 100; -5 %
      {100, 0, 1.0f, 105},  // +5 %
      {100, 0, 0.5f, 100},  // no spread
      {100, 50, 0.0f, 38},  // 100 / ((2 * 50 / 100 + 2) * 50 + 100) * 100 = 40; 95 % of it
      {100, 50, 1.0f, 42}, {100, 50, 0.25f, 39},  // -2.5 %: 39.0
      {0, 0, 1.0f, 0},                            // no attack, no damage
  };
  for (const SpreadCase& c : cases) {
    Spreads({c.draw});
    EXPECT_EQ(battle->DamageValue(c.atk, c.def), c.expected) << c.atk << " " << c.def << " " << c.draw;
  }
}

TEST_F(CombatTest, TwoIdenticalAttacksDifferByAtMostTenPercent) {
  int lowest = 1 << 30;
  int highest = 0;
  for (int i = 0; i < 200; ++i) {
    const int v = battle->DamageValue(1000, 0);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_GE(lowest, 950);
  EXPECT_LE(highest, 1050);
}

struct RelativeDefCase {
  const char* name;
  int targetDef;
  int ignore;
  int ignorePercent;
  bool attackerGone;
  float expected;
};

TEST_F(CombatTest, RelativeDefenceAfterArmourIgnore) {
  const RelativeDefCase cases[] = {
      {"none", 100, 0, 0, false, 100},
      {"flat then percent", 100, 20, 50, false, 40},  // (100 - 20) * (100 - 50) / 100
      {"below zero", 10, 30, 0, false, -20},
      {"attacker gone", 100, 20, 50, true, 100},
  };
  for (const RelativeDefCase& c : cases) {
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
    Give(*t, PassiveType::防御力, c.targetDef);
    Give(*a, PassiveType::无视护甲, c.ignore);
    Give(*a, PassiveType::无视护甲百分比, c.ignorePercent);
    EXPECT_FLOAT_EQ(battle->RelativeDef(c.attackerGone ? Ref<BattleRole>() : a, t), c.expected) << c.name;
  }
}

struct StackingCase {
  const char* name;
  std::vector<PassiveSet> attacker;
  std::vector<PassiveSet> target;
  int targetRole;
  bool targetHatesAttacker;
  int targetLoss;
  bool attackerGone;
  float damage;
  int expected;
};

TEST_F(CombatTest, StackingDamageAppliesEveryModifierInOrder) {
  const StackingCase cases[] = {
      {"plain", {}, {}, 1, false, 0, false, 100, 100},
      {"sword class", {{PassiveType::剑术伤害提高, 20}}, {}, 1, false, 0, false, 100, 120},
      {"other class ignored", {{PassiveType::刀法伤害提高, 20}}, {}, 1, false, 0, false, 100, 100},
      {"beast", {{PassiveType::野兽伤害提高, 30}}, {}, 4, false, 0, false, 100, 130},
      {"beast passive on a man", {{PassiveType::野兽伤害提高, 30}}, {}, 1, false, 0, false, 100, 100},
      {"other gender", {{PassiveType::异性伤害提高, 10}}, {}, 2, false, 0, false, 100, 110},
      {"same gender", {{PassiveType::异性伤害提高, 10}}, {}, 1, false, 0, false, 100, 100},
      {"target hates attacker",
       {{PassiveType::对攻击自己的单位伤害提升, 25}},
       {},
       1,
       true,
       0,
       false,
       100,
       125},
      // (100 + 100 * 500 / 1000 * 100 / 100)
      {"execution at half HP", {{PassiveType::斩杀伤害, 100}}, {}, 1, false, 500, false, 100, 150},
      {"reduction raises", {}, {{PassiveType::减伤, 40}}, 1, false, 0, false, 100, 140},
      {"reduction capped at 50", {}, {{PassiveType::减伤, 80}}, 1, false, 0, false, 100, 150},
      {"negative reduction lowers", {}, {{PassiveType::减伤, -30}}, 1, false, 0, false, 100, 70},
      {"negative reduction capped at -50", {}, {{PassiveType::减伤, -90}}, 1, false, 0, false, 100, 50},
      // 100 - 50 * 40 / 100
      {"defence-based reduction",
       {},
       {{PassiveType::受到伤害跟据防御减少, 50}, {PassiveType::防御力, 40}},
       1,
       false,
       0,
       false,
       100,
       80},
      {"attacker gone: only the target's own reduction",
       {{PassiveType::剑术伤害提高, 20}},
       {{PassiveType::受到伤害跟据防御减少, 50}, {PassiveType::防御力, 40}, {PassiveType::减伤, 40}},
       1,
       false,
       0,
       true,
       100,
       80},
      {"rounded up", {}, {}, 1, false, 0, false, 10.1f, 11},
      // (100 * 1.2 + 120 * 200 / 1000 * 50 / 100) * 1.1 = (120 + 12) * 1.1
      {"all together",
       {{PassiveType::剑术伤害提高, 20}, {PassiveType::斩杀伤害, 50}},
       {{PassiveType::减伤, 10}},
       1,
       false,
       200,
       false,
       100,
       146},
  };
  for (const StackingCase& c : cases) {
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0}, c.targetRole);
    GiveAll(*a, c.attacker);
    GiveAll(*t, c.target);
    if (c.targetHatesAttacker) t->SetHatedBattleRole(a);
    if (c.targetLoss > 0) t->AddHp(-c.targetLoss, nullptr);
    EXPECT_EQ(battle->StackingDamage(c.attackerGone ? Ref<BattleRole>() : a, t, c.damage), c.expected)
        << c.name;
  }
}

TEST_F(CombatTest, StrikeFromBehindWhenBothFaceTheSameWay) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  const struct {
    BattleDirection attacker;
    BattleDirection target;
    bool expected;
  } cases[] = {{BattleDirection::Left, BattleDirection::Left, true},
               {BattleDirection::Right, BattleDirection::Right, true},
               {BattleDirection::Left, BattleDirection::Right, false},
               {BattleDirection::Right, BattleDirection::Left, false}};
  for (const auto& c : cases) {
    a->SetDirection(c.attacker);
    t->SetDirection(c.target);
    EXPECT_EQ(battle->IsBeici(a, t), c.expected);
  }
}

TEST_F(CombatTest, CriticalChanceAddsBonusTrueCriticalAndGenderBonusLessCriticalDefence) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> man = Unit(Camp::敌方, {0, 0.5f, 0}, 1);
  const Ref<BattleRole> woman = Unit(Camp::敌方, {0.5f, 0.5f, 0}, 2);
  Give(*a, PassiveType::暴击, 20);
  Give(*a, PassiveType::异性暴击提高, 15);
  Give(*man, PassiveType::暴击防御, 5);
  Give(*woman, PassiveType::暴击防御, 5);
  EXPECT_EQ(battle->Critical(a, man, 10), 25);    // 10 + 20 - 5
  EXPECT_EQ(battle->Critical(a, woman, 10), 40);  // 10 + 20 + 15 - 5
}

TEST_F(CombatTest, CounterNeedsTheVictimWithinTheCountererReach) {
  const Ref<BattleRole> counterer = Unit(Camp::敌方, {0, 0, 0});
  const Ref<BattleRole> near = Unit(Camp::我方, {0, 1.0f, 0});
  const Ref<BattleRole> far = Unit(Camp::我方, {0, 1.1f, 0});
  Spreads({0.5f});
  // 80 % of a 100 damage roll, through the counterer's modifiers.
  EXPECT_EQ(battle->FanjiDamage(counterer, near), 80);
  EXPECT_EQ(battle->FanjiDamage(counterer, far), 0);
  EXPECT_EQ(battle->FanjiDamage(counterer, Ref<BattleRole>()), 0);
}

TEST_F(CombatTest, PullCounterTakesItsPercentOfADamageRoll) {
  const Ref<BattleRole> holder = Unit(Camp::敌方, {0, 0, 0});
  const Ref<BattleRole> attacker = Unit(Camp::我方, {0, 3.0f, 0});
  Spreads({0.5f});
  EXPECT_EQ(battle->LiuyunDamage(holder, attacker, 150), 150);
}

TEST_F(CombatTest, HealAddsTheMedicineBonusAndShowsTheEffectTarget) {
  const Ref<BattleRole> healer = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> patient = Unit(Camp::我方, {0, 0.5f, 0});
  Give(*healer, PassiveType::医术伤害提高, 50);
  patient->AddHp(-500, nullptr);
  battle->Treatment(healer, patient);
  // 85 % of 100 = 85; 85 * 50 / 100 + 85 = 127.5
  EXPECT_EQ(patient->Hp(), 628);
  EXPECT_TRUE(view.Showed(DamageItemType::恢复, "128"));
}

TEST_F(CombatTest, NoHealForTheGravelyWoundedOrAGoneTarget) {
  const Ref<BattleRole> healer = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> patient = Unit(Camp::我方, {0, 0.5f, 0});
  patient->AddHp(-500, nullptr);
  patient->AppendBuff({BuffType::重伤, 1, 5, 1});
  battle->Treatment(healer, patient);
  battle->Treatment(healer, Ref<BattleRole>());
  EXPECT_EQ(patient->Hp(), 500);
  EXPECT_TRUE(view.shown.empty());
}

}  // namespace
}  // namespace combat_test
