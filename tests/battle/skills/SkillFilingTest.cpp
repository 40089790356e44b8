/*
 * Checks how a unit stores its skills and what its timers do with them. AddSkill files a skill
 * into one of seven lists by trigger and kind, RefreshSkills rebuilds the passive values from
 * skills, choices and gear, and SkillTimeReason advances the timers, which either release a skill
 * directly or arm it in a second set of lists. Later tests follow armed stealth and grab skills
 * into hiding, pulling and displacement. Most tests act on single units and call these steps by
 * hand, so each list can be read between two steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/loop/BattleFsm.h"
#include "battle/support/SkillFixture.h"
#include "data/EquipItem.h"
#include "engine/Time.h"
#include "player/HeroManager.h"
#include "player/Save.h"

namespace battle_test {
namespace {

// Names the list a case expects; None means that the unit knows the skill but no list holds it.
enum class List { None, Time, AtkCount, SameAtkCount, Touch, Passive, Def, Dead };

struct FilingCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  int skillId;
  int lv;
  List list;
  // The entry's count, rate or cooldown (tenths of a second for timers), and the timer's start.
  float value = 0;
  // Compared with the timer's currentTime. A start equal to value makes the skill due at once, as
  // for the interval summon; a start of 0 makes it wait one full period.
  float start = 0;
};

// Which list each trigger and kind files into, worked out from the rows of kTestSkills.
const FilingCase kFilingCases[] = {
    {"PassiveDetail", 910, 2, List::Passive},
    {"DefenceDetail", 911, 1, List::Def},
    {"BoomOnDeath", 905, 3, List::Dead},
    {"BoomByChanceIsNotFiled", 904, 1, List::None},
    {"GrabCooldownOfItsLevel", 907, 2, List::Time, 7.0f, 0},
    {"StealthCooldown", 908, 1, List::Time, 1.0f, 0},
    {"BlinkCooldown", 909, 3, List::Time, 3.0f, 0},
    {"PassiveTriggerHaloIsNotFiled", 913, 1, List::None},
    {"IntervalWaitsOnePeriod", 901, 1, List::Time, 1.0f, 0},
    {"IntervalSummonFiresAtOnce", 906, 1, List::Time, 1.0f, 1.0f},
    {"IntervalPowerIsATimer", 918, 1, List::Time, 1.0f, 0},
    {"EveryThirdAttack", 912, 1, List::AtkCount, 3},
    {"EverySecondAttackOnOneTarget", 914, 1, List::SameAtkCount, 2},
    {"ChancePerAttack", 915, 2, List::Touch, 15},
    {"UnknownTriggerIsNotFiled", 916, 1, List::None},
};

// Joins the battle fixture with the case table, so each row runs on a fresh unit.
class SkillFilingTest : public SkillTest, public ::testing::WithParamInterface<FilingCase> {};

TEST_P(SkillFilingTest, FilesBySkillTriggerAndKind) {
  const FilingCase& c = GetParam();
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(c.skillId, c.lv, false);
  BattleRole& u = *unit;
  // Adds up all seven lists, so a skill filed in two of them is caught as well as one that is
  // missing. The armed lists are not counted, since filing leaves them alone until a timer is due.
  const size_t filed = u.TimeSkills.size() + u.AtkCountSkills.size() + u.SameAtkCountSkills.size() +
                       u.TouchSkills.size() + u.PassiveSkills.size() + u.DefSkills.size() +
                       u.DeadSkills.size();
  ASSERT_EQ(filed, c.list == List::None ? 0u : 1u);
  // Every non-talent skill is known, filed or not.
  ASSERT_TRUE(u.Skills().Find(c.skillId));
  EXPECT_EQ(*u.Skills().Find(c.skillId), c.lv);
  switch (c.list) {
    case List::Time:
      EXPECT_EQ(u.TimeSkills[0].skillId, c.skillId);
      EXPECT_EQ(u.TimeSkills[0].skillLv, c.lv);
      EXPECT_FLOAT_EQ(u.TimeSkills[0].targetTime, c.value);
      EXPECT_FLOAT_EQ(u.TimeSkills[0].currentTime, c.start);
      // A newly filed timer is running; stealth is what sets stop, for as long as the unit is
      // hidden.
      EXPECT_FALSE(u.TimeSkills[0].stop);
      break;
    case List::AtkCount:
      // The table keeps counts and rates in the same float as the periods, so they are cast back
      // before comparing.
      EXPECT_EQ(u.AtkCountSkills[0].atkCount, static_cast<int>(c.value));
      EXPECT_EQ(u.AtkCountSkills[0].skillLv, c.lv);
      break;
    case List::SameAtkCount:
      EXPECT_EQ(u.SameAtkCountSkills[0].atkCount, static_cast<int>(c.value));
      break;
    case List::Touch:
      EXPECT_EQ(u.TouchSkills[0].rate, static_cast<int>(c.value));
      EXPECT_EQ(u.TouchSkills[0].lv, c.lv);
      break;
    case List::Passive:
      EXPECT_EQ(u.PassiveSkills[0].skillLv, c.lv);
      break;
    case List::Def:
      EXPECT_EQ(u.DefSkills[0].skillId, c.skillId);
      break;
    case List::Dead:
      EXPECT_EQ(u.DeadSkills[0].skillLv, c.lv);
      break;
    case List::None:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillFilingTest, ::testing::ValuesIn(kFilingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels arrive as 3, 1, 4. The 1 is ignored and the 4 replaces the 3, in the known skills and in
// the filed entry alike, and no second entry appears.
TEST_F(SkillTest, AKnownSkillKeepsItsHigherLevel) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(914, 3, false);
  unit->AddSkill(914, 1, false);
  EXPECT_EQ(*unit->Skills().Find(914), 3);
  EXPECT_EQ(unit->SameAtkCountSkills.at(0).skillLv, 3);
  unit->AddSkill(914, 4, false);
  EXPECT_EQ(unit->SameAtkCountSkills.at(0).skillLv, 4);
  EXPECT_EQ(unit->SameAtkCountSkills.size(), 1u);
}

TEST_F(SkillTest, ACooldownTakesTheShorterOfTwoLevels) {
  // Grab 907: 8 s at level 1, 7 s at level 2, 5 s at level 4.
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(907, 2, false);
  // Level 1 has the longer cooldown of 8 s, so adding it after level 2 must leave both the level
  // and the 7 s alone.
  unit->AddSkill(907, 1, false);
  ASSERT_EQ(unit->TimeSkills.size(), 1u);
  EXPECT_EQ(unit->TimeSkills[0].skillLv, 2);
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].targetTime, 7.0f);
  unit->AddSkill(907, 4, false);
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].targetTime, 5.0f);
  // An interval skill only raises its level.
  unit->AddSkill(901, 1, false);
  // Half way through its period, so a timer restarted by the level change would be noticed. The
  // index is 1 because the grab was filed first.
  unit->TimeSkills[1].currentTime = 0.5f;
  unit->AddSkill(901, 2, false);
  EXPECT_EQ(unit->TimeSkills[1].skillLv, 2);
  EXPECT_FLOAT_EQ(unit->TimeSkills[1].currentTime, 0.5f);
}

// The third argument marks the talent: its passive is filed and works, but it is not listed among
// the known skills.
TEST_F(SkillTest, TheTalentIsFiledButNotKnownAndNothingIsFiledWithoutIdOrLevel) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(910, 1, true);
  EXPECT_EQ(unit->PassiveSkills.size(), 1u);
  EXPECT_TRUE(unit->Skills().Empty());
  // An id of 0, a level of 0 and a negative id each leave the known skills empty.
  unit->AddSkill(0, 1, false);
  unit->AddSkill(910, 0, false);
  unit->AddSkill(-3, 2, false);
  EXPECT_TRUE(unit->Skills().Empty());
}

TEST_F(SkillTest, ClearSkillsEmptiesEveryListAndThePassives) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  // One skill for each of the seven lists, so none of them is empty before the clear.
  for (int id : {901, 910, 911, 912, 914, 915, 905}) unit->AddSkill(id, 1, false);
  // Brings the passive value above 0, so that the last check shows the clear resets it too.
  unit->RefreshSkills();
  // The armed lists are filled by hand, because no timer runs in this test.
  unit->AddPowerSkillId(912, 1);
  unit->AddInvisibleSkill(908, 1);
  unit->AddBlinkSkill(909, 1);
  unit->AddGrabSkill(907, 1);
  unit->ClearSkills();
  BattleRole& u = *unit;
  EXPECT_TRUE(u.Skills().Empty());
  for (size_t size :
       {u.TimeSkills.size(), u.AtkCountSkills.size(), u.SameAtkCountSkills.size(), u.TouchSkills.size(),
        u.PassiveSkills.size(), u.DefSkills.size(), u.DeadSkills.size(), u.PowerSkills.size(),
        u.InvisibleSkills.size(), u.BlinkSkills.size(), u.GrabSkills.size()}) {
    EXPECT_EQ(size, 0u);
  }
  EXPECT_EQ(u.PassiveValue(PassiveType::生命值), 0);
}

// ---- refresh ----

TEST_F(SkillTest, RefreshAddsThePassivesOfEachPassiveSkillAtItsLevel) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  // The passive is worth 10 a level, so level 2 gives 20.
  unit->AddSkill(910, 2, false);
  unit->RefreshSkills();
  EXPECT_EQ(unit->PassiveValue(PassiveType::生命值), 20);
  // Refreshing again rebuilds rather than adds.
  unit->RefreshSkills();
  EXPECT_EQ(unit->PassiveValue(PassiveType::生命值), 20);
}

TEST_F(SkillTest, AChosenSkillIsOneLevelAboveItsChoiceOnThePlayersSideOnly) {
  engine::Ref<BattleRole> ally = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0, 3, 0});
  for (const auto& unit : {ally, foe}) unit->AddSkill(910, 1, false);
  battle().ChooseSkill({910, 2});
  ally->RefreshSkills();
  foe->RefreshSkills();
  // The choice of 2 becomes level 3 and replaces the unit's own level 1, so the passive is 3 x 10
  // = 30. The foe keeps level 1 and its 10, because choices count for the player's side.
  EXPECT_EQ(*ally->Skills().Find(910), 3);
  EXPECT_EQ(ally->PassiveValue(PassiveType::生命值), 30);
  EXPECT_EQ(foe->PassiveValue(PassiveType::生命值), 10);
  // A chosen skill the unit does not know is not given to it.
  battle().ChooseSkill({920, 1});
  ally->RefreshSkills();
  EXPECT_FALSE(ally->Skills().Find(920));
}

// The troop has no gear of its own; it is matched by role to a hero in the save. The hero must
// therefore be in the save before the refresh reads it.
TEST_F(SkillTest, ATroopOfAnOwnedHerosRoleWearsThatHerosGear) {
  auto hero = std::make_shared<Role>(HeroManager::CreateRole(kTroop));
  auto weapon = std::make_shared<EquipItem>();
  weapon->equipType = EquipType::武器;
  weapon->fixValue = 12;
  weapon->randomPassives = {{PassiveType::命中, 5}};
  // The first number is the gem in the socket, 0 meaning none. The empty socket carries a value of
  // 100, so counting it by mistake would give 108 instead of 8.
  weapon->slotDatas = {{0, Passive{PassiveType::命中, 100}}, {70, Passive{PassiveType::命中, 2}}};
  weapon->identifyPassive = Passive{PassiveType::命中, 1};
  hero->wuqi = weapon;
  // Armour in the shoe slot counts for nothing.
  auto armour = std::make_shared<EquipItem>();
  armour->equipType = EquipType::防具;
  armour->fixValue = 50;
  hero->xiezi = armour;
  world_->save().roles.push_back(hero);

  engine::Ref<BattleRole> troop = Ally({0, 0, 0});
  troop->RefreshSkills();
  EXPECT_EQ(troop->PassiveValue(PassiveType::攻击力), 12);
  // The random passive, the gem of the filled socket (not of the empty one) and the inscription.
  EXPECT_EQ(troop->PassiveValue(PassiveType::命中), 5 + 2 + 1);
  // The value of 50 would show up here if the slot did not check the kind of item it holds.
  EXPECT_EQ(troop->PassiveValue(PassiveType::移动速度), 0);
  EXPECT_EQ(Foe({0, 3, 0})->PassiveValue(PassiveType::攻击力), 0);
}

// ---- timed skills ----

// Runs the timed list once per frame's time.
void Tick(BattleRole& unit, int frames) {
  // Each call adds one deltaTime to the timers. The battle itself does not advance, so nothing
  // else moves or attacks between the calls.
  for (int i = 0; i < frames; ++i) unit.SkillTimeReason();
}

TEST_F(SkillTest, AFailedTimedReleaseIsRetriedEveryFrameThenWaitsAFullPeriod) {
  // Touch 902 every second needs a target to land on.
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  engine::Ref<BattleRole> foe = Foe({0, 0.4f, 0});
  unit->AddSkill(902, 1, false);
  const float dt = engine::Time::deltaTime();
  ASSERT_GT(dt, 0.0f);
  // A reference into the list, which stays valid because no skill is added to the unit after this.
  TriggerTimeSkill& timer = unit->TimeSkills.at(0);
  while (timer.currentTime < timer.targetTime) unit->SkillTimeReason();
  // Five more calls without a target. A failed release does not reset the timer, so it climbs past
  // its target time and tries again on each call.
  Tick(*unit, 5);
  EXPECT_GT(timer.currentTime, timer.targetTime) << "still due, still counting";
  EXPECT_EQ(HpLost(foe), 0);

  // The target was all that was missing, so the very next call releases the skill.
  unit->SetHatedBattleRole(foe);
  unit->SkillTimeReason();
  EXPECT_GT(HpLost(foe), 0);
  // A successful release sets the timer to 0 and drops the overrun; timers that only arm a skill
  // keep theirs.
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].currentTime, 0.0f);
  const int lost = HpLost(foe);
  // 0.9 s of calls stays short of the 1 s period, so another hit would mean the timer had not
  // really restarted.
  Tick(*unit, static_cast<int>(0.9f / dt));
  EXPECT_EQ(HpLost(foe), lost) << "waits a whole period";
}

// The timer is filed already full, so a single call is enough. The summons are kept under the id
// of the skill that called them.
TEST_F(SkillTest, AnIntervalSummonFiresOnTheFirstFrame) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(906, 1, false);
  unit->SkillTimeReason();
  const std::vector<engine::Ref<BattleRole>>* summons = unit->CallBattleRoles().Find(906);
  ASSERT_TRUE(summons);
  EXPECT_EQ(summons->size(), 3u);
}

TEST_F(SkillTest, DueTimersArmPowerGrabAndBlinkAndKeepRunning) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(918, 1, false);  // power, every 1 s
  unit->AddSkill(909, 4, false);  // blink, 2 s
  unit->AddSkill(907, 4, false);  // grab, 5 s
  const float dt = engine::Time::deltaTime();
  // The extra 0.05 s covers the cut to whole frames and float rounding, so the 1 s timer is surely
  // due while the 2 s one is not.
  Tick(*unit, static_cast<int>(1.05f / dt));
  EXPECT_EQ(unit->PowerSkills.size(), 1u);
  EXPECT_TRUE(unit->BlinkSkills.empty());
  // About 5.15 s in all: the blink has come due at 2 s and 4 s, the grab at 5 s and the power five
  // times. An armed skill that is not used is not stacked.
  Tick(*unit, static_cast<int>(4.1f / dt));
  ASSERT_EQ(unit->BlinkSkills.size(), 1u) << "two periods unused are still one blink";
  EXPECT_EQ(unit->BlinkSkills[0].skillId, 909);
  ASSERT_EQ(unit->GrabSkills.size(), 1u);
  EXPECT_EQ(unit->PowerSkills.size(), 1u);
  // Arming subtracts the period instead of resetting, so roughly 0.15 s should be left here.
  EXPECT_LT(unit->TimeSkills[0].currentTime, 1.0f) << "the remainder carries over";
}

// The last call wins even with a lower level, here 1 after 3, whereas AddSkill keeps the higher
// one.
TEST_F(SkillTest, ArmingReplacesTheLevelOfAnArmedSkill) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddPowerSkillId(912, 3);
  unit->AddPowerSkillId(912, 1);
  ASSERT_EQ(unit->PowerSkills.size(), 1u);
  EXPECT_EQ(unit->PowerSkills[0].skillLv, 1);
}

// ---- stealth ----

TEST_F(SkillTest, TheStealthCycle) {
  engine::Ref<BattleRole> unit = Ally({0, 0, 0});
  unit->AddSkill(908, 1, false);
  // Measured before hiding, as stealth adds 0.5 to the speed.
  const float walking = unit->Speed();
  const float dt = engine::Time::deltaTime();
  // Walking with the attack ready: the timer runs, and when due the unit hides and the timer holds.
  ASSERT_EQ(unit->CurrentStateType(), BattleStateType::Move);
  ASSERT_TRUE(unit->AtkIntervalReady());
  while (unit->TimeSkills[0].currentTime < 1.0f - dt / 2) unit->SkillTimeReason();
  // The loop stops within half a frame of the 1 s mark, so rounding does not decide the result.
  // Two calls are then enough to hide the unit, and what remains on the timer is less than one
  // frame.
  Tick(*unit, 2);
  ASSERT_TRUE(unit->IsInvisible());
  EXPECT_TRUE(unit->TimeSkills[0].stop);
  const float held = unit->TimeSkills[0].currentTime;
  EXPECT_LT(held, dt);
  Tick(*unit, 30);
  // Thirty calls while hidden add nothing, so the cooldown does not run during stealth.
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].currentTime, held);
  EXPECT_FLOAT_EQ(unit->Speed(), walking + 0.5f);
  // The swing out of stealth releases the timer, which goes on from its remainder.
  unit->ClearInvisibleSkills();
  EXPECT_FALSE(unit->IsInvisible());
  EXPECT_FALSE(unit->TimeSkills[0].stop);
  unit->SkillTimeReason();
  // Exactly one frame is added to the held remainder: leaving stealth resumes the timer and does
  // not restart it.
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].currentTime, held + dt);
  // Not while attacking, nor while the attack timer runs (leaving the attack restarts it).
  Fsm(unit).ChangeActionState(BattleStateType::Atk);
  Tick(*unit, 10);
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].currentTime, held + dt);
  Fsm(unit).ChangeActionState(BattleStateType::Idle);
  ASSERT_FALSE(unit->AtkIntervalReady());
  Tick(*unit, 10);
  EXPECT_FLOAT_EQ(unit->TimeSkills[0].currentTime, held + dt);
}

// ---- grab and being pulled ----

TEST_F(SkillTest, APulledUnitMovesAtFiveUnitsASecondAndStopsWithinGrabRange) {
  engine::Ref<BattleRole> grabber = Ally({0, -2, 0});
  engine::Ref<BattleRole> pulled = Foe({0, 1, 0});
  pulled->SetGrab(grabber, grabber->Pos());
  EXPECT_TRUE(pulled->IsYunxuan());
  const float dt = engine::Time::deltaTime();
  pulled->RefreshDisplacement();
  EXPECT_NEAR(pulled->Pos().y, 1 - 5 * dt, 1e-5);
  int frames = 1;
  // The limit turns a pull that never ends into a failed check instead of a hang.
  while (pulled->IsGrab() && frames < 600) {
    pulled->RefreshDisplacement();
    ++frames;
  }
  EXPECT_FALSE(pulled->IsYunxuan());
  const float distance = pulled->Pos().y - grabber->Pos().y;
  EXPECT_LE(distance, 0.4f);
  // The pull ends at the first position within 0.4, so the unit can be at most one step deeper
  // than that.
  EXPECT_GT(distance, 0.4f - 5 * dt);
}

TEST_F(SkillTest, APullToAPointStopsWithinATenthAndAPullToAGoneUnitStops) {
  engine::Ref<BattleRole> pulled = Foe({1, 0, 0});
  // Without a grabber the pull heads for the given point and stops within 0.1 of it, not 0.4.
  pulled->SetGrab(nullptr, {0, 0, 0});
  for (int i = 0; i < 600 && pulled->IsGrab(); ++i) pulled->RefreshDisplacement();
  EXPECT_FALSE(pulled->IsGrab());
  EXPECT_LE(pulled->Pos().x, 0.1f);
  EXPECT_GE(pulled->Pos().x, 0.0f);

  engine::Ref<BattleRole> grabber = Ally({0, -2, 0});
  pulled->SetGrab(grabber, grabber->Pos());
  // The grabber dies before the first step, so that step has to drop the pull and leave the unit
  // where it was.
  grabber->Dead();
  const engine::Vector3 before = pulled->Pos();
  pulled->RefreshDisplacement();
  EXPECT_FALSE(pulled->IsGrab());
  EXPECT_EQ(pulled->Pos(), before);
}

TEST_F(SkillTest, ALongFrameNeverPullsPastThePoint) {
  // Makes one step longer than 0.9, more than the 0.6 to the point; an unlimited step would carry
  // the unit to x = -0.3 or beyond.
  engine::Time::SetTimeScale(12);
  // A frame has to pass before deltaTime shows the new scale.
  world_->Frame();
  const float dt = engine::Time::deltaTime();
  ASSERT_GT(5 * dt, 0.9f);
  engine::Ref<BattleRole> pulled = Foe({0.6f, 0, 0});
  pulled->SetGrab(nullptr, {0, 0, 0});
  pulled->RefreshDisplacement();
  EXPECT_FLOAT_EQ(pulled->Pos().x, 0.0f);
  // The step before landed on the point but left the pull on; this call finds the unit within the
  // stopping distance and ends it.
  pulled->RefreshDisplacement();
  EXPECT_FALSE(pulled->IsGrab());
  // The scale belongs to the engine and not to this battle, so it is put back for whatever runs
  // next.
  engine::Time::SetTimeScale(1);
}

TEST_F(SkillTest, AReadyGrabPullsTheFirstFoeInReachOncePerFrame) {
  engine::Ref<BattleRole> grabber = Ally({0, 0, 0});
  engine::Ref<BattleRole> far = Foe({0, 2, 0});
  grabber->AddGrabSkill(907, 1);
  grabber->GrabUpdate();
  // A grab that finds nobody stays armed and can be tried again on a later update.
  EXPECT_EQ(grabber->GrabSkills.size(), 1u) << "nobody within 1";
  // At 0.8 this foe is within the reach of 1. One update then uses up the grab, starts the pull
  // and deals its damage, while the foe at 2 is untouched.
  engine::Ref<BattleRole> near = Foe({0, 0.8f, 0});
  grabber->GrabUpdate();
  EXPECT_TRUE(grabber->GrabSkills.empty());
  EXPECT_TRUE(near->IsGrab());
  EXPECT_FALSE(far->IsGrab());
  EXPECT_GT(HpLost(near), 0);
}

TEST_F(SkillTest, ASealedUnitDoesNotGrab) {
  engine::Ref<BattleRole> grabber = Ally({0, 0, 0});
  // Well within reach, so the seal is the only thing that holds the grab back; the skill stays
  // armed.
  engine::Ref<BattleRole> near = Foe({0, 0.6f, 0});
  grabber->AddBuff({BuffType::封穴, 1, 5, 61});
  grabber->AddGrabSkill(907, 1);
  grabber->GrabUpdate();
  EXPECT_EQ(grabber->GrabSkills.size(), 1u);
  EXPECT_FALSE(near->IsGrab());
}

// ---- the effects a unit owns ----

TEST_F(SkillTest, ClearingAUnitsEffectsEndsThem) {
  engine::Ref<BattleRole> caster = Ally({0, 0, 0});
  engine::Ref<BattleAnimation> first = Effect(caster, 931, {0, 1, 0});
  engine::Ref<BattleAnimation> second = Effect(caster, 932, {0, 1, 0});
  caster->AddBattleRoleAnimation(931, first);
  caster->AddBattleRoleAnimation(932, second);
  // Filing the same effect twice must leave one entry, or it would be ended and queued twice.
  caster->AddBattleRoleAnimation(932, second);
  ASSERT_EQ(caster->BattleRoleAnimations().Find(932)->size(), 1u);
  caster->ClearAllBattleRoleAnimations();
  EXPECT_TRUE(first->IsEnded());
  EXPECT_TRUE(second->IsEnded());
  EXPECT_TRUE(caster->BattleRoleAnimations().Empty());
  // Ended effects wait in the battle's queue for their destruction, one entry for each of the two.
  EXPECT_EQ(battle().DestroyAnimationQueueCount(), 2u);
}

}  // namespace
}  // namespace battle_test
