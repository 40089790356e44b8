/*
 * Drives the battle screen's pop-ups (unit detail, skill choice, chosen skills, unit picker) in a
 * headless game and checks what they show and when the battle stands still. A test opens a window
 * by a click on the canvas, by an event or by a direct call on screen(), then reads widgets back
 * by their path below kScreen. Visibility and battle().IsPause() are often checked together,
 * because the windows share the one pause: closing a window may lift it, while passing from one
 * window to another must keep it.
 */
#include <any>
#include <string>

#include "ScreenFixture.h"
#include "battle/combat/CallData.h"
#include "battle/support/BattleTestSupport.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/ToponManager.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"

namespace screen_test {
namespace {

constexpr const char* kDetail = "BattleRoleWindow";
constexpr const char* kChoice = "SelectWindow";
constexpr const char* kChosen = "BattleSkillWindow";
constexpr const char* kPicker = "SelectRoleWindow";

class PopUpTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // The base SetUp runs first because it boots the game. The hooks then answer true and swallow
    // the string they are given, so nothing real stands behind them during a test.
    ToponManager::Instance().SetHooks({[] { return true; }, [](const std::string&) {}});
  }
  // The manager is a singleton that outlives the fixture, so without this reset the hooks would
  // stay in place for later tests in the same process.
  void TearDown() override { ToponManager::Instance().SetHooks({}); }

  // Takes a path relative to the battle window. A failed click is a fatal failure, but ASSERT_TRUE
  // returns only from this helper, so the calling test runs on to its next line.
  void Click(const std::string& path) {
    engine::DriverResult result = driver().Click(std::string(kScreen) + "/" + path);
    ASSERT_TRUE(result) << path << ": " << result.message;
  }
  // A finger beside every pop-up's panel: on the backdrop.
  void TapBackdrop() {
    // On the 1080 x 1920 screen this point is centred sideways and 60 pixels from the edge. Press
    // and release are queued in separate steps, so the input sees them one after the other.
    engine::Engine::Current().input().QueuePointer(engine::PointerAction::Down, {540, 60});
    driver().Step();
    engine::Engine::Current().input().QueuePointer(engine::PointerAction::Up, {540, 60});
    driver().Step();
  }
  // Skips empty entries and returns the first unit of the hero type, or null when there is none.
  // The tests use the result unchecked, so they rely on the level having placed a hero.
  engine::Ref<BattleRole> Hero() {
    for (const engine::Ref<BattleRole>& unit : battle().Actors())
      if (unit && unit->RoleType() == BattleRoleType::英雄) return unit;
    return nullptr;
  }
  int HeroSkill() { return HeroManager::GetHeroSkillIds(Hero()->RoleId()).skillId1; }
  // Returns the index-th line, counted from 0, without its newline. For "a\nbb\n" and index 1,
  // start becomes 2, the next newline is at 4 and the result is "bb". The index must not exceed
  // the number of newlines: a failed find gives npos, and npos + 1 wraps to 0, the first line
  // again.
  std::string Line(const std::string& text, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
  }
};

TEST_F(PopUpTest, AHeroIconOpensItsDetailWhichPausesTheBattleUntilClosed) {
  Click("RoleList/BattleRoleIcon1");
  EXPECT_TRUE(Visible(kDetail));
  EXPECT_TRUE(battle().IsPause());
  const engine::Ref<BattleRole> hero = Hero();
  EXPECT_EQ(TextOf("BattleRoleWindow/Content/Xiake/Fenshen"),
            RoleManager::Instance().RoleName(hero->RoleId()));
  EXPECT_TRUE(Visible("BattleRoleWindow/Content/RemoveBtn"));
  EXPECT_EQ(TextOf("BattleRoleWindow/Content/Xiake/Talent/Text"), "天赋:天选之人") << "the player character";
  EXPECT_EQ(TextOf("BattleRoleWindow/Content/Xiake/Talent2/Text"), "天赋:无");
  // The position is copied before the 30 steps, so the comparison shows that the pause really
  // holds the unit and is not merely a flag.
  const engine::Vector3 at = hero->Pos();
  driver().Step(30);
  EXPECT_EQ(hero->Pos(), at) << "nothing moves while it is open";
  Click("BattleRoleWindow/Content/CloseBtn");
  EXPECT_FALSE(Visible(kDetail));
  EXPECT_FALSE(battle().IsPause());
}

TEST_F(PopUpTest, TappingAUnitOnTheFieldOpensItsDetailThroughTheOverlay) {
  engine::Ref<BattleRole> enemy = Enemy({1.5f, 1, 0});
  driver().Step(1);
  // Its health bar and a damage number lie over it; neither takes the tap.
  screen().ShowDamageItem(enemy->Pos(), DamageItemType::伤害, "3");
  ASSERT_TRUE(driver().TapWorld(enemy->Pos()));
  EXPECT_TRUE(Visible(kDetail));
  EXPECT_TRUE(battle().IsPause());
  // The recall button depends on the unit's side: the hero's detail above has it, an enemy's does
  // not.
  EXPECT_FALSE(Visible("BattleRoleWindow/Content/RemoveBtn"));
}

TEST_F(PopUpTest, AnEnemysDetailHasNoRecallAndItsAttributesInTheirFormats) {
  engine::Ref<BattleRole> enemy = Enemy({0, 3, 0}, 100);
  screen().ShowBattleRoleWindow(enemy);
  EXPECT_FALSE(Visible("BattleRoleWindow/Content/RemoveBtn"));
  // An enemy's second talent line is hidden altogether, whereas the hero's stays visible and reads
  // as having none.
  EXPECT_FALSE(Visible("BattleRoleWindow/Content/Xiake/Talent2"));
  const std::string column1 = TextOf("BattleRoleWindow/Content/Attr/Text1");
  // The wave entry gives 100 HP, 7 attack, no defence, speed 50 (hundredths) and 100 % attack speed.
  EXPECT_EQ(Line(column1, 0), "生命值：100/100");
  EXPECT_EQ(Line(column1, 1), "攻击力：7");
  EXPECT_EQ(Line(column1, 2), "防御力：0");
  EXPECT_EQ(Line(column1, 3), "攻击速度：100%");
  EXPECT_EQ(Line(column1, 6), "移动速度：50");
  // The column ends in a newline, so every entry, the last included, is closed by one and Line()
  // can cut it out.
  EXPECT_EQ(column1.back(), '\n');
  const std::string column2 = TextOf("BattleRoleWindow/Content/Attr/Text2");
  EXPECT_EQ(column2,
            "暴击伤害：150%\n暴击防御：0\n吸血：0%\n反击：0%\n反震：0%\n转伤：0\n生命恢复：0 + "
            "0%\n无视护甲：0 + 0%\n"
            "溅射：0%\n背刺伤害：100%\n");
  // The label's length does not matter because the point is counted from the end: in a text ending
  // "1.00s" the fourth character from the end is the point.
  const std::string interval = Line(column1, 4);
  EXPECT_EQ(interval.substr(interval.size() - 4, 1), ".") << interval << ": two decimals and s";
}

// Returns the lowest id from 1 to 9999 of the given kind, or 0 if there is none, which callers
// must check. HasSkill comes first so that the kind is asked only of ids that exist.
int FirstSkillOfKind(SkillType type) {
  for (int id = 1; id < 10000; ++id)
    if (SkillManager::Instance().HasSkill(id) && SkillManager::Instance().GetSkillType(id) == type) return id;
  return 0;
}

TEST_F(PopUpTest, AClonesDetailIsFadedNamedAsACloneAndItsSummoningLocked) {
  const int call = FirstSkillOfKind(SkillType::Call);
  ASSERT_GT(call, 0);
  engine::Ref<BattleRole> caster = Actor({1, -2, 0});
  // The caster must hold the summoning skill before InheritCall, since the clone takes over its
  // skills and the lock check needs that one among them.
  caster->AddSkill(call, 1, false);
  engine::Ref<BattleRole> clone = Actor({-1, -2, 0});
  CallData callData;
  callData.skillId = call;
  callData.battleRole = caster;
  callData.roleId = kTroop;
  callData.inheritValue = 50;
  callData.durationTime = 10;
  callData.isFenshen = true;
  clone->InheritCall(callData);
  ASSERT_TRUE(clone->IsFenshen());
  screen().ShowBattleRoleWindow(clone);
  EXPECT_EQ(TextOf("BattleRoleWindow/Content/Xiake/Fenshen"),
            RoleManager::Instance().RoleName(kTroop) + "-分身");
  EXPECT_FLOAT_EQ(Find("BattleRoleWindow/Content/Xiake/XiakeImage")->GetComponent<engine::Image>()->color().a,
                  0.6f);
  // The clone knows its caster's skills; the summoning one is locked.
  int slot = 0;
  // Slots are numbered from 1 in the order in which Skills() is walked, so the counter moves along
  // with the loop. Exactly the slot holding the summoning skill may show a lock.
  for (const auto& [skillId, lv] : clone->Skills()) {
    ++slot;
    const std::string lock =
        "BattleRoleWindow/Content/Xiake/Skill/BattleSkillItem" + std::to_string(slot) + "/Lock";
    EXPECT_EQ(Visible(lock), skillId == call) << skillId;
  }
  // The same window is filled again, now for a unit that is no clone. The fade to 0.6 and the lock
  // left by the clone must both be undone.
  screen().ShowBattleRoleWindow(caster);
  EXPECT_FLOAT_EQ(Find("BattleRoleWindow/Content/Xiake/XiakeImage")->GetComponent<engine::Image>()->color().a,
                  1);
  EXPECT_FALSE(Visible("BattleRoleWindow/Content/Xiake/Skill/BattleSkillItem1/Lock"));
}

TEST_F(PopUpTest, OnlyTheFirstFiveSkillsHaveSlots) {
  engine::Ref<BattleRole> troop = Actor({1, -2, 0});
  // Fills the unit up to six skills, one more than there are slots, passing over ids that do not
  // exist or that it already knows.
  for (int id = 1; id < 10000 && troop->Skills().Size() < 6; ++id) {
    if (!SkillManager::Instance().HasSkill(id) || troop->Skills().Contains(id)) continue;
    troop->AddSkill(id, 1, false);
  }
  // Without a sixth skill the missing sixth slot would prove nothing, so the test stops here if
  // the table held too few.
  ASSERT_GE(troop->Skills().Size(), 6u);
  screen().ShowBattleRoleWindow(troop);
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_TRUE(Visible("BattleRoleWindow/Content/Xiake/Skill/BattleSkillItem" + std::to_string(slot) +
                        "/SkillIcon"));
  }
  EXPECT_FALSE(Find("BattleRoleWindow/Content/Xiake/Skill/BattleSkillItem6")) << "five slots in all";
}

TEST_F(PopUpTest, RecallTakesTheUnitOffTheFieldAndResumes) {
  engine::Ref<BattleRole> troop = Actor({1, -2, 0});
  screen().ShowBattleRoleWindow(troop);
  Click("BattleRoleWindow/Content/RemoveBtn");
  EXPECT_FALSE(Visible(kDetail));
  EXPECT_FALSE(battle().IsPause());
  EXPECT_TRUE(UnityUtils::IsDisappear(troop, false)) << "it leaves through the ordinary death";
}

TEST_F(PopUpTest, OneOrTwoOffersShowOneOrTwoCardsAndAPickResumesTheBattle) {
  const int skill = HeroSkill();
  // The pause is set by hand because the choice window is opened directly. The pick further down
  // is what has to lift it.
  battle().Pause();
  screen().ShowChooseSkill({{skill, 1}}, false);
  EXPECT_TRUE(Visible(kChoice));
  EXPECT_TRUE(Visible("SelectWindow/Content/ChooseSkillItem1"));
  EXPECT_FALSE(Visible("SelectWindow/Content/ChooseSkillItem2"));
  EXPECT_FALSE(Visible("SelectWindow/ResetBtn"));
  // A card shows the level the pick leads to, not the one in the offer: {skill, 1} reads Lv2 and
  // carries the description of level 2.
  EXPECT_EQ(TextOf("SelectWindow/Content/ChooseSkillItem1/SkillName"),
            SkillManager::Instance().SkillName(skill) + " Lv2");
  EXPECT_EQ(TextOf("SelectWindow/Content/ChooseSkillItem1/Text"),
            SkillManager::Instance().SkillDesc(skill, 2));
  // The same offer given twice still fills two cards, so duplicates are not merged. The flag, now
  // true, brings up the re-roll button.
  screen().ShowChooseSkill({{skill, 1}, {skill, 1}}, true);
  EXPECT_TRUE(Visible("SelectWindow/Content/ChooseSkillItem2"));
  EXPECT_FALSE(Visible("SelectWindow/Content/ChooseSkillItem3"));
  EXPECT_TRUE(Visible("SelectWindow/ResetBtn"));
  EXPECT_EQ(TextOf("SelectWindow/ResetBtn/Text"), "重置 (3/3)次");
  // The driver is called directly because this click has to fail, and the Click helper would
  // report that as an error.
  EXPECT_FALSE(
      driver().Click(std::string(kScreen) + "/ChooseBuduiWindow/ScrollView/Viewport/Content/BuduiItem1"))
      << "the backdrop covers the recruit panel";
  Click("SelectWindow/Content/ChooseSkillItem1");
  EXPECT_FALSE(Visible(kChoice));
  EXPECT_FALSE(battle().IsPause());
  EXPECT_EQ(TextOf("RoleList/BattleRoleIcon1/Text"), "1");
}

TEST_F(PopUpTest, ThreeReRollsThenTheButtonDoesNothing) {
  const int skill = HeroSkill();
  // More than three skills in the pool keep the re-roll button on.
  const RoleSkillIds other = HeroManager::RoleSkillIds(1);
  for (int id : {other.skillId1, other.skillId2, other.skillId3, other.skillId4})
    Hero()->AddSkill(id, 1, false);
  battle().Pause();
  screen().ShowChooseSkill({{skill, 1}}, true);
  // The counter starts at 3/3, so three clicks leave 2, 1 and 0.
  for (int left : {2, 1, 0}) {
    Click("SelectWindow/ResetBtn");
    driver().Step(2);
    EXPECT_EQ(TextOf("SelectWindow/ResetBtn/Text"), "重置 (" + std::to_string(left) + "/3)次");
  }
  // The fourth click must still land, since the helper asserts it, but it changes neither the text
  // nor the reset count, and the offer stays open.
  Click("SelectWindow/ResetBtn");
  driver().Step(2);
  EXPECT_EQ(TextOf("SelectWindow/ResetBtn/Text"), "重置 (0/3)次");
  EXPECT_EQ(battle().BattleResetTime(), 0);
  EXPECT_TRUE(Visible(kChoice));
}

TEST_F(PopUpTest, AHaloPickedTwiceShowsTwoChosenAndItsHoldersLevelThree) {
  const int halo = battle_test::FirstHaloSkillId();
  ASSERT_GT(halo, 0);
  Hero()->AddSkill(halo, 1, false);
  // The holder starts at level 1 and each pick raises it by one, giving level 3. The picks are
  // counted apart from the level, hence "2" in one list and "Lv3" in the other.
  battle().ChooseSkillFunction({halo, 1});
  battle().ChooseSkillFunction({halo, 2});
  Click("Experience/Skill");
  EXPECT_TRUE(Visible(kChosen));
  EXPECT_TRUE(battle().IsPause());
  EXPECT_EQ(TextOf("BattleSkillWindow/Content/Skill/Content/SkillChoosed1/Text"), "2");
  EXPECT_EQ(TextOf("BattleSkillWindow/Content/Halo/Content/HaloChoosed1/Text"), "Lv3");
  TapBackdrop();
  EXPECT_FALSE(Visible(kChosen));
  EXPECT_FALSE(battle().IsPause());
}

TEST_F(PopUpTest, ThePickerListsTheUnitsAndItsBackdropResumes) {
  engine::Ref<BattleRole> a = Actor({1, -2, 0});
  engine::Ref<BattleRole> b = Enemy({1, 2, 0});
  screen().ShowSelectRoleWindow({a, b});
  // Opening the picker pauses the battle by itself; no test code has paused it before.
  EXPECT_TRUE(battle().IsPause());
  const std::string cells = "SelectRoleWindow/Content/ScrollView/Viewport/Content/";
  EXPECT_TRUE(Visible(cells + "SelectRole1"));
  EXPECT_TRUE(Visible(cells + "SelectRole2"));
  TapBackdrop();
  EXPECT_FALSE(Visible(kPicker));
  EXPECT_FALSE(battle().IsPause());
  // Two cells exist from the first opening. With one unit listed now, the second must be hidden or
  // it would still offer the old enemy.
  screen().ShowSelectRoleWindow({a});
  EXPECT_FALSE(Visible(cells + "SelectRole2")) << "cells are reused and hidden";
}

TEST_F(PopUpTest, PickingAUnitKeepsTheBattlePausedUntilItsDetailCloses) {
  engine::Ref<BattleRole> a = Actor({1, -2, 0});
  engine::Ref<BattleRole> b = Enemy({1, 2, 0});
  screen().ShowSelectRoleWindow({a, b});
  // Cells follow the order of the list passed in, so the second one stands for the enemy b.
  Click("SelectRoleWindow/Content/ScrollView/Viewport/Content/SelectRole2/RoleImage");
  EXPECT_FALSE(Visible(kPicker));
  EXPECT_TRUE(Visible(kDetail));
  EXPECT_FALSE(Visible("BattleRoleWindow/Content/RemoveBtn")) << "the enemy was picked";
  // The pause has to survive the change of windows. If the closing picker lifted it, the battle
  // would run on behind the open detail.
  EXPECT_TRUE(battle().IsPause());
  Click("BattleRoleWindow/Content/CloseBtn");
  EXPECT_FALSE(battle().IsPause());
}

TEST_F(PopUpTest, APickThatNamesNoUnitOpensNothingAndResumesTheBattle) {
  screen().ShowSelectRoleWindow({Actor({1, -2, 0})});
  // The event carries an int where a unit is expected, so the listener finds no unit in the
  // std::any. It must still close the picker and resume.
  EventManager::Instance().Emit(EventText::SelectRoleClick, std::any(7));
  EXPECT_FALSE(Visible(kPicker));
  EXPECT_FALSE(Visible(kDetail));
  EXPECT_FALSE(battle().IsPause()) << "nothing is left open that could resume it";
}

}  // namespace
}  // namespace screen_test
