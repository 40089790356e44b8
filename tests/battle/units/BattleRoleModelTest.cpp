/*
 * Checks what a unit reports about itself: facing and anchors, the waiting line, buff sums,
 * passive totals and the attacking flag. The tests build a unit on the fixture's battle, change
 * something a reading depends on and read it again, so a value kept from an earlier read shows up
 * as a stale number. Order matters within a test: random numbers are queued before the units that
 * draw them, and positions in the buff list shift as buffs are removed.
 */
#include <limits>
#include <vector>

#include "battle/loop/BattleFsm.h"
#include "battle/units/UnitFixture.h"
#include "engine/ClipPlayer.h"

namespace units_test {
namespace {

using P = PassiveType;

// A unit object with the two anchors, 0.3 to the right of its centre (as authored, facing left).
engine::Ref<BattleRole> AnchoredUnit(Battle& battle, engine::Vector3 pos) {
  // The anchors hang at Point/Header and Point/Bow under the unit and exist before the component
  // is added and initialised. They are placed in local coordinates, so moving or mirroring the
  // object carries them along.
  const engine::Ref<engine::GameObject> object =
      engine::GameObject::Create("Unit", battle.owner().Find("Actor"));
  const engine::Ref<engine::GameObject> point = engine::GameObject::Create("Point", object);
  engine::GameObject::Create("Header", point)->SetLocalPosition({0, 0.5f, 0});
  engine::GameObject::Create("Bow", point)->SetLocalPosition({0.3f, 0.2f, 0});
  object->SetPosition(pos);
  engine::Ref<BattleRole> unit = object->AddComponent<BattleRole>();
  unit->Init(4, 0, Camp::我方, BattleRoleType::小兵, nullptr);
  return unit;
}

// With the centre at x 1 the bow sits at 1 + 0.3 = 1.3; turning right flips the x scale to -1 and
// puts it at 1 - 0.3 = 0.7, its height unchanged.
TEST_F(UnitTest, FacingRightMirrorsTheUnitAndItsBowAnchor) {
  engine::Ref<BattleRole> unit = AnchoredUnit(*battle, {1, 1, 0});
  EXPECT_FLOAT_EQ(unit->BowPos().x, 1.3f);
  EXPECT_FLOAT_EQ(unit->HpPos().y, 1.5f);
  unit->SetDirection(BattleDirection::Right);
  EXPECT_EQ(unit->Direction(), BattleDirection::Right);
  EXPECT_FLOAT_EQ(unit->owner().localScale().x, -1);
  EXPECT_FLOAT_EQ(unit->BowPos().x, 0.7f);
  EXPECT_FLOAT_EQ(unit->BowPos().y, 1.2f);
  // The scale is still -1 from facing right, so the turn to the left below has to restore it to
  // bring the bow back to 1.3.
  unit->SetDirection(static_cast<BattleDirection>(7));
  EXPECT_EQ(unit->Direction(), static_cast<BattleDirection>(7)) << "any other value changes only the field";
  EXPECT_FLOAT_EQ(unit->owner().localScale().x, -1);
  unit->SetDirection(BattleDirection::Left);
  EXPECT_FLOAT_EQ(unit->BowPos().x, 1.3f);
}

TEST_F(UnitTest, WithoutAnchorsTheUnitsOwnPositionStandsIn) {
  engine::Ref<BattleRole> unit = Actor({0.5f, -1, 0});
  EXPECT_FLOAT_EQ(unit->HpPos().x, 0.5f);
  EXPECT_FLOAT_EQ(unit->BowPos().y, -1);
}

TEST_F(UnitTest, TheWaitingLineIsATenthStepDrawnBySide) {
  // Drawn in order of creation, in tenths: the healer takes -5 as -0.5, the fighter 25 as 2.5.
  // Creating the two in the other order would swap their numbers.
  random.PushInt(-5);
  random.PushInt(25);
  engine::Ref<BattleRole> healer = Actor({0, 0, 0}, 3);
  engine::Ref<BattleRole> fighter = Actor({0, 0, 0}, 1);
  engine::Ref<BattleRole> enemy = Enemy({0, 0, 0}, 1);
  EXPECT_FLOAT_EQ(healer->WaitPosY(), -0.5f) << "the healer waits from -0.5 to 0.5";
  EXPECT_FLOAT_EQ(fighter->WaitPosY(), 2.5f) << "the others from 1.5 to 2.5, ends included";
  EXPECT_FLOAT_EQ(enemy->WaitPosY(), 0) << "enemies draw nothing";
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(UnitTest, BuffSumsFollowAddReplaceAndExpiry) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  EXPECT_EQ(unit->BuffValue(BuffType::晕眩), 0);
  unit->AppendBuff({BuffType::晕眩, 2, 1, 11});
  unit->AppendBuff({BuffType::增加攻击力, 30, 1, 12});
  unit->AppendBuff({BuffType::晕眩, 3, 1, 13});
  EXPECT_EQ(unit->BuffValue(BuffType::晕眩), 5);
  EXPECT_TRUE(unit->IsYunxuan());
  // Indexes run over the whole list, whatever the kind: slot 0 goes from 2 to 10, giving 10 + 3 =
  // 13, and slot 2 below is the second 晕眩, whose removal leaves 10.
  unit->ReplaceBuffAt(0, 10, 2);
  EXPECT_EQ(unit->BuffValue(BuffType::晕眩), 13);
  EXPECT_FLOAT_EQ(unit->Buffs()[0].RemainingTime, 2);
  unit->RemoveBuffAt(2);
  EXPECT_EQ(unit->BuffValue(BuffType::晕眩), 10);
  unit->AppendBuff({BuffType::魅惑, 0, 1, 14});
  EXPECT_TRUE(unit->HoldsBuffKind(BuffType::魅惑)) << "held whatever its value";
  EXPECT_FALSE(unit->IsMeihuo()) << "a state is on only while its sum is positive";
  // One pair for each kind held, with its sum. 晕眩 was appended first yet comes last, so this is
  // not the order of appending.
  const std::vector<std::pair<BuffType, int>> kinds{
      {BuffType::增加攻击力, 30}, {BuffType::魅惑, 0}, {BuffType::晕眩, 10}};
  EXPECT_EQ(unit->BuffTypes(), kinds);
  unit->ClearBuffs();
  EXPECT_EQ(unit->BuffValue(BuffType::晕眩), 0);
  EXPECT_FALSE(unit->HoldsBuffKind(BuffType::魅惑));
}

TEST_F(UnitTest, ABuffOfAKindOutsideTheEnumerationIsStillSummed) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  const auto odd = static_cast<BuffType>(50);
  unit->AppendBuff({odd, 4, 1, 1});
  unit->AppendBuff({odd, 5, 1, 2});
  EXPECT_EQ(unit->BuffValue(odd), 9);
  EXPECT_TRUE(unit->HoldsBuffKind(odd));
  unit->RemoveBuffAt(0);
  EXPECT_EQ(unit->BuffValue(odd), 5);
}

TEST_F(UnitTest, PassiveTotalsFollowEveryChangeTheyDependOn) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 0);
  Give(*unit, P::攻击力, 4);
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 4) << "own passive added";
  battle->ActorHalo().AddPassive(P::攻击力, 10);
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 14) << "halo added";
  battle->ActorHalo().AddGenderPassive(Gender::傀儡, P::攻击力, 100);
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 14);
  // An infinite time never runs out, so the removal below is what ends the takeover: 14 + 100 =
  // 114 while the buff is held, then 14 again.
  unit->AppendBuff({BuffType::操纵, 1, std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 114) << "taken over, it reads the puppet table";
  unit->RemoveBuffAt(0);
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 14);
  battle->ActorHalo().Clear();
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 4) << "halos rebuilt";
  unit->Passives.Clear();
  EXPECT_EQ(unit->PassiveValue(P::攻击力), 0);
  EXPECT_EQ(unit->PassiveValue(static_cast<P>(kPassiveTypeCount + 3)), 0) << "a kind outside the enumeration";
}

TEST_F(UnitTest, AttackingLastsWhileTheAttackClipPlays) {
  engine::Ref<BattleRole> unit = Actor({0, 0, 0});
  EXPECT_FALSE(unit->IsAtking()) << "no state machine yet";
  const engine::Ref<engine::GameObject> model = engine::GameObject::Create("Model", unit->gameObject());
  // The attack clip lasts 6 / 12 = 0.5 s at speed 1 (the unit's attack speed).
  const auto clip = [](const char* name, int frameCount, bool loop) {
    engine::AnimationClip c;
    c.name = name;
    c.frameCount = frameCount;
    c.loop = loop;
    return c;
  };
  // Only the attack clip does not loop; a looping one would never play out, and the last check
  // needs its end.
  model->AddComponent<engine::ClipPlayer>()->SetClips(
      {clip("Idle", 1, true), clip("Move", 1, true), clip("Atk", 6, false)});
  BattleFsm& fsm = *unit->owner().AddComponent<BattleFsm>();
  fsm.Init(unit);
  EXPECT_FALSE(unit->IsAtking()) << "walking";
  fsm.PlayerAnimation(AnimationType::Atk);
  EXPECT_TRUE(unit->IsAtking());
  // 20 frames of 1/60 s are 0.33 s, inside the 0.5 s clip; the next 20 bring it to 0.67 s, past
  // the end.
  for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(unit->IsAtking());
  for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_FALSE(unit->IsAtking()) << "the clip has played out";
}

}  // namespace
}  // namespace units_test
