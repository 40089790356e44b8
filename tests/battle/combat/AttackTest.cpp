#include <functional>
#include <optional>

#include "CombatFixture.h"

namespace combat_test {
namespace {

using engine::Ref;

// Attacker and target are role 1 (attack 100, defence 0, 1000 HP) 0.5 apart, both facing Left, so
// a plain blow with no spread is 100. A roll of r succeeds when the pushed draw is at most r.
struct AttackCase {
  const char* name;
  std::function<void(BattleRole& a, BattleRole& t)> setup;
  AtkDamageSource source;
  int damagePre;
  std::optional<InvisibleAttackData> inv;
  std::vector<float> spreads;
  std::vector<int> rolls;
  bool hit;
  int damage;
  int targetHp;
  int attackerHp;
};

TEST_F(CombatTest, AttackStepsInTheirOrder) {
  const AttackCase cases[] = {
      {"plain", nullptr, AtkDamageSource::普通, 100, std::nullopt, {0.5f}, {}, true, 100, 900, 1000},
      {"percent of the blow",
       nullptr,
       AtkDamageSource::普通,
       50,
       std::nullopt,
       {0.5f},
       {},
       true,
       50,
       950,
       1000},
      {"blinded and bound: certain miss",
       [](BattleRole& a, BattleRole& t) {
         a.AppendBuff({BuffType::致盲, 50, 5, 1});
         t.AppendBuff({BuffType::束缚, 50, 5, 2});
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {},
       {},
       false,
       0,
       1000,
       1000},
      {"blindness roll fails",
       [](BattleRole& a, BattleRole&) {
         a.AppendBuff({BuffType::致盲, 30, 5, 1});
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {31},
       true,
       100,
       900,
       1000},
      {"splash never misses",
       [](BattleRole& a, BattleRole&) {
         a.AppendBuff({BuffType::致盲, 100, 5, 1});
       },
       AtkDamageSource::溅射,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       100,
       900,
       1000},
      {"split arrows can miss",
       [](BattleRole& a, BattleRole&) {
         a.AppendBuff({BuffType::致盲, 100, 5, 1});
       },
       AtkDamageSource::分裂,
       100,
       std::nullopt,
       {},
       {},
       false,
       0,
       1000,
       1000},
      // Hit chance floor(100 / (100 * 1.1 + 100) * 100) = 47; a draw of 48 misses. The dodger strikes
      // back for 80 % of a roll and heals 20 for it.
      {"dodge, counter and its heal",
       [](BattleRole& a, BattleRole& t) {
         Give(t, PassiveType::闪避, 100);
         Give(t, PassiveType::闪避后攻击, 100);
         Give(t, PassiveType::反击恢复生命, 20);
         t.AddHp(-100, nullptr);
         (void)a;
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {48},
       false,
       0,
       920,
       920},
      {"dodge roll succeeds",
       [](BattleRole&, BattleRole& t) { Give(t, PassiveType::闪避, 100); },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {47},
       true,
       100,
       900,
       1000},
      {"critical roll succeeds: x1.5",
       [](BattleRole& a, BattleRole&) { Give(a, PassiveType::暴击, 50); },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {50},
       true,
       150,
       850,
       1000},
      {"critical roll fails",
       [](BattleRole& a, BattleRole&) { Give(a, PassiveType::暴击, 50); },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {51},
       true,
       100,
       900,
       1000},
      {"banked sure critical",
       [](BattleRole& a, BattleRole&) { a.AddBicircle(1); },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       150,
       850,
       1000},
      // A multiplier of 0 still leaves the 1 HP an unblocked hit always takes.
      {"critical multiplier of zero",
       [](BattleRole& a, BattleRole&) {
         Give(a, PassiveType::暴击, 100);
         Give(a, PassiveType::暴击伤害, -150);
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       1,
       999,
       1000},
      // No roll: 100 + 100 * (20 / 100 + 0.5 + 10 / 100).
      {"critical conversion",
       [](BattleRole& a, BattleRole&) {
         Give(a, PassiveType::暴击转化, 1);
         Give(a, PassiveType::暴击伤害, 20);
         Give(a, PassiveType::暴击, 10);
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       180,
       820,
       1000},
      {"from behind",
       [](BattleRole& a, BattleRole&) { Give(a, PassiveType::背刺, 50); },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       150,
       850,
       1000},
      {"not from behind when facing each other",
       [](BattleRole& a, BattleRole&) {
         Give(a, PassiveType::背刺, 50);
         a.SetDirection(BattleDirection::Right);
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       100,
       900,
       1000},
      // The stealth bonus adds to the percent; its critical mark does not multiply.
      {"out of stealth",
       nullptr,
       AtkDamageSource::普通,
       100,
       InvisibleAttackData{50, true},
       {0.5f},
       {},
       true,
       150,
       850,
       1000},
      // Lifesteal is taken from the blow before the block.
      {"lifesteal from a blocked blow",
       [](BattleRole& a, BattleRole& t) {
         Give(a, PassiveType::吸血, 10);
         a.AddHp(-100, nullptr);
         t.DefSkills.push_back({901, 1});
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       0,
       1000,
       910},
      {"no lifesteal for a split arrow",
       [](BattleRole& a, BattleRole&) {
         Give(a, PassiveType::吸血, 10);
         a.AddHp(-100, nullptr);
       },
       AtkDamageSource::分裂,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       100,
       900,
       900},
      {"no lifesteal while gravely wounded",
       [](BattleRole& a, BattleRole&) {
         Give(a, PassiveType::吸血, 10);
         a.AddHp(-100, nullptr);
         a.AppendBuff({BuffType::重伤, 1, 5, 1});
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       100,
       900,
       900},
      // 5 + ceil(100 * 10 / 100) true damage on top of the blow.
      {"true damage",
       [](BattleRole& a, BattleRole&) {
         Give(a, PassiveType::附加真实伤害, 5);
         Give(a, PassiveType::附加真实伤害百分比, 10);
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       100,
       885,
       1000},
      {"counter on hit",
       [](BattleRole&, BattleRole& t) { Give(t, PassiveType::反击, 100); },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f, 0.5f},
       {},
       true,
       100,
       900,
       920},
      // +50 % of attack, a forced critical: ceil(150 * 1.5).
      {"empowered attack",
       [](BattleRole& a, BattleRole&) {
         a.PowerSkills.push_back({904, 1});
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       225,
       775,
       1000},
      {"a sealed attacker loses its empowered attack",
       [](BattleRole& a, BattleRole&) {
         a.PowerSkills.push_back({904, 1});
         a.AppendBuff({BuffType::封穴, 1, 5, 1});
       },
       AtkDamageSource::普通,
       100,
       std::nullopt,
       {0.5f},
       {},
       true,
       100,
       900,
       1000},
  };
  for (const AttackCase& c : cases) {
    const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
    const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
    if (c.setup) c.setup(*a, *t);
    for (float s : c.spreads) random.PushFloat(s);
    for (int r : c.rolls) random.PushInt(r);
    const AtkResult result = battle->Attack(a, t, c.source, c.damagePre, c.inv);
    EXPECT_EQ(result.isHit, c.hit) << c.name;
    EXPECT_EQ(result.Damage, c.damage) << c.name;
    EXPECT_EQ(t->Hp(), c.targetHp) << c.name;
    EXPECT_EQ(a->Hp(), c.attackerHp) << c.name;
    EXPECT_TRUE(random.Exhausted()) << c.name;
    EXPECT_TRUE(a->PowerSkills.empty()) << c.name;
  }
}

TEST_F(CombatTest, AMissShowsDodgeAtTheTarget) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  a->AppendBuff({BuffType::致盲, 100, 5, 1});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  ASSERT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0].type, DamageItemType::闪避);
  EXPECT_EQ(view.shown[0].value, "闪避");
}

TEST_F(CombatTest, ABankedSureCriticalIsUsedUp) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  a->AddBicircle(2);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(a->BiCircleCount(), 1);
}

TEST_F(CombatTest, TheExtraCriticalChanceIsTakenOnce) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  Give(*a, PassiveType::我方阵亡下次暴击, 100);
  a->OwnSideDead();
  Spreads({0.5f, 0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(t->Hp(), 850);
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(t->Hp(), 750);
}

TEST_F(CombatTest, ACriticalMarkBanksASureCriticalForATargetThatHasThePassive) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  Give(*t, PassiveType::受到暴击下次必暴击, 1);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, InvisibleAttackData{0, true});
  EXPECT_EQ(t->BiCircleCount(), 1);
  EXPECT_TRUE(view.Showed(DamageItemType::暴击, "100"));
}

TEST_F(CombatTest, TrueDamageShowsJustBelowTheTarget) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  Give(*a, PassiveType::附加真实伤害, 7);
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  ASSERT_FALSE(view.shown.empty());
  EXPECT_EQ(view.shown[0].type, DamageItemType::真实伤害);
  EXPECT_EQ(view.shown[0].value, "7");
  EXPECT_FLOAT_EQ(view.shown[0].position.y, 0.4f);
}

TEST_F(CombatTest, AnEmpoweredAttackLaysItsBuffAfterTheBlowAndNamesItself) {
  const Ref<BattleRole> a = Unit(Camp::我方, {0, 0, 0});
  const Ref<BattleRole> t = Unit(Camp::敌方, {0, 0.5f, 0});
  a->PowerSkills.push_back({904, 1});
  Spreads({0.5f});
  battle->Attack(a, t, AtkDamageSource::普通, 100, std::nullopt);
  EXPECT_EQ(t->BuffValue(BuffType::减少攻速), 20);
  EXPECT_EQ(view.skills, std::vector<std::string>{"破"});
}

TEST_F(CombatTest, ADistantRangedAttackerIsNeverCountered) {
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
