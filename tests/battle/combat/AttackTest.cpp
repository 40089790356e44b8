#include <functional>
#include <optional>

#include "CombatFixture.h"

namespace combat_test {
namespace {

using engine::Ref;
using Arrange = std::function<void(BattleRole& a, BattleRole& t)>;

// Attacker and target are role 1 (attack 100, defence 0, 1000 HP) 0.5 apart, both facing Left, so
// a plain blow with no spread is 100. A roll of r succeeds when the pushed draw is at most r.
class AttackTest : public CombatTest {
 protected:
  struct Duel {
    Ref<BattleRole> attacker;
    Ref<BattleRole> target;
  };
  // The own side's attacker first, then its target.
  Duel Pair() { return {Unit(Camp::我方, {0, 0, 0}), Unit(Camp::敌方, {0, 0.5f, 0})}; }
  // The attacker blinded at chance percent.
  static Arrange Blinded(int chance) {
    return [chance](BattleRole& a, BattleRole&) { a.AppendBuff({BuffType::致盲, chance, 5, 1}); };
  }
  static Arrange AttackerHas(PassiveType type, int value) {
    return [type, value](BattleRole& a, BattleRole&) { Give(a, type, value); };
  }
  static Arrange TargetHas(PassiveType type, int value) {
    return [type, value](BattleRole&, BattleRole& t) { Give(t, type, value); };
  }
};

// What one attack comes to.
struct Outcome {
  bool hit;
  int damage;
  int targetHp;
  int attackerHp;
};

// A plain blow at 100 % with one neutral spread unless the case says otherwise.
struct AttackCase {
  const char* name = "";
  Arrange setup = nullptr;
  AtkDamageSource source = AtkDamageSource::普通;
  int damagePre = 100;
  std::optional<InvisibleAttackData> inv = std::nullopt;
  std::vector<float> spreads = {0.5f};
  std::vector<int> rolls = {};
  Outcome outcome = {};
};

TEST_F(AttackTest, AttackStepsInTheirOrder) {
  const AttackCase cases[] = {
      {.name = "plain", .outcome = {true, 100, 900, 1000}},
      {.name = "percent of the blow", .damagePre = 50, .outcome = {true, 50, 950, 1000}},
      {.name = "blinded and bound: certain miss",
       .setup =
           [](BattleRole& a, BattleRole& t) {
             a.AppendBuff({BuffType::致盲, 50, 5, 1});
             t.AppendBuff({BuffType::束缚, 50, 5, 2});
           },
       .spreads = {},
       .outcome = {false, 0, 1000, 1000}},
      {.name = "blindness roll fails",
       .setup = Blinded(30),
       .rolls = {31},
       .outcome = {true, 100, 900, 1000}},
      {.name = "splash never misses",
       .setup = Blinded(100),
       .source = AtkDamageSource::溅射,
       .outcome = {true, 100, 900, 1000}},
      {.name = "split arrows can miss",
       .setup = Blinded(100),
       .source = AtkDamageSource::分裂,
       .spreads = {},
       .outcome = {false, 0, 1000, 1000}},
      // Hit chance floor(100 / (100 * 1.1 + 100) * 100) = 47; a draw of 48 misses. The dodger strikes
      // back for 80 % of a roll and heals 20 for it.
      {.name = "dodge, counter and its heal",
       .setup =
           [](BattleRole&, BattleRole& t) {
             Give(t, PassiveType::闪避, 100);
             Give(t, PassiveType::闪避后攻击, 100);
             Give(t, PassiveType::反击恢复生命, 20);
             t.AddHp(-100, nullptr);
           },
       .rolls = {48},
       .outcome = {false, 0, 920, 920}},
      {.name = "dodge roll succeeds",
       .setup = TargetHas(PassiveType::闪避, 100),
       .rolls = {47},
       .outcome = {true, 100, 900, 1000}},
      {.name = "critical roll succeeds: x1.5",
       .setup = AttackerHas(PassiveType::暴击, 50),
       .rolls = {50},
       .outcome = {true, 150, 850, 1000}},
      {.name = "critical roll fails",
       .setup = AttackerHas(PassiveType::暴击, 50),
       .rolls = {51},
       .outcome = {true, 100, 900, 1000}},
      {.name = "banked sure critical",
       .setup = [](BattleRole& a, BattleRole&) { a.AddBicircle(1); },
       .outcome = {true, 150, 850, 1000}},
      // A multiplier of 0 still leaves the 1 HP an unblocked hit always takes.
      {.name = "critical multiplier of zero",
       .setup =
           [](BattleRole& a, BattleRole&) {
             Give(a, PassiveType::暴击, 100);
             Give(a, PassiveType::暴击伤害, -150);
           },
       .outcome = {true, 1, 999, 1000}},
      // No roll: 100 + 100 * (20 / 100 + 0.5 + 10 / 100).
      {.name = "critical conversion",
       .setup =
           [](BattleRole& a, BattleRole&) {
             Give(a, PassiveType::暴击转化, 1);
             Give(a, PassiveType::暴击伤害, 20);
             Give(a, PassiveType::暴击, 10);
           },
       .outcome = {true, 180, 820, 1000}},
      {.name = "from behind", .setup = AttackerHas(PassiveType::背刺, 50), .outcome = {true, 150, 850, 1000}},
      {.name = "not from behind when facing each other",
       .setup =
           [](BattleRole& a, BattleRole&) {
             Give(a, PassiveType::背刺, 50);
             a.SetDirection(BattleDirection::Right);
           },
       .outcome = {true, 100, 900, 1000}},
      // The stealth bonus adds to the percent; its critical mark does not multiply.
      {.name = "out of stealth", .inv = InvisibleAttackData{50, true}, .outcome = {true, 150, 850, 1000}},
      // Lifesteal is taken from the blow before the block.
      {.name = "lifesteal from a blocked blow",
       .setup =
           [](BattleRole& a, BattleRole& t) {
             Give(a, PassiveType::吸血, 10);
             a.AddHp(-100, nullptr);
             t.DefSkills.push_back({901, 1});
           },
       .outcome = {true, 0, 1000, 910}},
      {.name = "no lifesteal for a split arrow",
       .setup =
           [](BattleRole& a, BattleRole&) {
             Give(a, PassiveType::吸血, 10);
             a.AddHp(-100, nullptr);
           },
       .source = AtkDamageSource::分裂,
       .outcome = {true, 100, 900, 900}},
      {.name = "no lifesteal while gravely wounded",
       .setup =
           [](BattleRole& a, BattleRole&) {
             Give(a, PassiveType::吸血, 10);
             a.AddHp(-100, nullptr);
             a.AppendBuff({BuffType::重伤, 1, 5, 1});
           },
       .outcome = {true, 100, 900, 900}},
      // 5 + ceil(100 * 10 / 100) true damage on top of the blow.
      {.name = "true damage",
       .setup =
           [](BattleRole& a, BattleRole&) {
             Give(a, PassiveType::附加真实伤害, 5);
             Give(a, PassiveType::附加真实伤害百分比, 10);
           },
       .outcome = {true, 100, 885, 1000}},
      {.name = "counter on hit",
       .setup = TargetHas(PassiveType::反击, 100),
       .spreads = {0.5f, 0.5f},
       .outcome = {true, 100, 900, 920}},
      // The counter of ceil(100 x 0.8) = 80 lands on a stealthed attacker like on any other.
      {.name = "counter on a stealthed attacker",
       .setup =
           [](BattleRole& a, BattleRole& t) {
             a.InvisibleSkills.push_back({1, 1});
             Give(t, PassiveType::反击, 100);
           },
       .spreads = {0.5f, 0.5f},
       .outcome = {true, 100, 900, 920}},
      // 反震 100 sends back ceil(100 x 100 / 100) = 100 and kills the attacker at 50 HP; the counter
      // still strikes (the dead lose nothing) and heals its 反击恢复生命: 800 - 100 + 10.
      {.name = "a counter on an attacker its blow's send-back killed still heals",
       .setup =
           [](BattleRole& a, BattleRole& t) {
             a.AddHp(-950, nullptr);
             Give(t, PassiveType::反震, 100);
             Give(t, PassiveType::反击, 100);
             Give(t, PassiveType::反击恢复生命, 10);
             t.AddHp(-200, nullptr);
           },
       .spreads = {0.5f, 0.5f},
       .outcome = {true, 100, 710, 0}},
      // +50 % of attack, a forced critical: ceil(150 * 1.5).
      {.name = "empowered attack",
       .setup =
           [](BattleRole& a, BattleRole&) {
             a.PowerSkills.push_back({904, 1});
           },
       .outcome = {true, 225, 775, 1000}},
      {.name = "a sealed attacker loses its empowered attack",
       .setup =
           [](BattleRole& a, BattleRole&) {
             a.PowerSkills.push_back({904, 1});
             a.AppendBuff({BuffType::封穴, 1, 5, 1});
           },
       .outcome = {true, 100, 900, 1000}},
  };
  for (const AttackCase& c : cases) {
    const auto [a, t] = Pair();
    if (c.setup) c.setup(*a, *t);
    for (float s : c.spreads) random.PushFloat(s);
    for (int r : c.rolls) random.PushInt(r);
    const AtkResult result = battle->Attack(a, t, c.source, c.damagePre, c.inv);
    EXPECT_EQ(result.isHit, c.outcome.hit) << c.name;
    EXPECT_EQ(result.Damage, c.outcome.damage) << c.name;
    EXPECT_EQ(t->Hp(), c.outcome.targetHp) << c.name;
    EXPECT_EQ(a->Hp(), c.outcome.attackerHp) << c.name;
    EXPECT_TRUE(random.Exhausted()) << c.name;
    EXPECT_TRUE(a->PowerSkills.empty()) << c.name;
  }
}

TEST_F(AttackTest, AMissShowsDodgeAtTheTarget) {
  const auto [a, t] = Pair();
  a->AppendBuff({BuffType::致盲, 100, 5, 1});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  ASSERT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0].type, DamageItemType::闪避);
  EXPECT_EQ(view.shown[0].value, "闪避");
}

TEST_F(AttackTest, ABankedSureCriticalIsUsedUp) {
  const auto [a, t] = Pair();
  a->AddBicircle(2);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(a->BiCircleCount(), 1);
}

TEST_F(AttackTest, TheExtraCriticalChanceIsTakenOnce) {
  const auto [a, t] = Pair();
  Give(*a, PassiveType::我方阵亡下次暴击, 100);
  a->OwnSideDead();
  Spreads({0.5f, 0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(t->Hp(), 850);
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(t->Hp(), 750);
}

TEST_F(AttackTest, ACriticalMarkBanksASureCriticalForATargetThatHasThePassive) {
  const auto [a, t] = Pair();
  Give(*t, PassiveType::受到暴击下次必暴击, 1);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, InvisibleAttackData{0, true});
  EXPECT_EQ(t->BiCircleCount(), 1);
  EXPECT_TRUE(view.Showed(DamageItemType::暴击, "100"));
}

TEST_F(AttackTest, TrueDamageShowsJustBelowTheTarget) {
  const auto [a, t] = Pair();
  Give(*a, PassiveType::附加真实伤害, 7);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  ASSERT_FALSE(view.shown.empty());
  EXPECT_EQ(view.shown[0].type, DamageItemType::真实伤害);
  EXPECT_EQ(view.shown[0].value, "7");
  EXPECT_FLOAT_EQ(view.shown[0].position.y, 0.4f);
}

TEST_F(AttackTest, AnEmpoweredAttackLaysItsBuffAfterTheBlowAndNamesItself) {
  const auto [a, t] = Pair();
  a->PowerSkills.push_back({904, 1});
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(t->BuffValue(BuffType::减少攻速), 20);
  EXPECT_EQ(view.skills, std::vector<std::string>{"破"});
}

TEST_F(AttackTest, ADistantRangedAttackerIsNeverCountered) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0}, 3);
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 2.5f, 0});
  Give(*t, PassiveType::反击, 100);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(a->Hp(), 1000);
  EXPECT_EQ(t->Hp(), 900);
}

}  // namespace
}  // namespace combat_test
