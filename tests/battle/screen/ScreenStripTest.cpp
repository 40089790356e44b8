/*
 * Checks the widgets laid over the battlefield and around it: skill names, status icons, health
 * bars, damage numbers, hero icons, recruit cards and the speed button. Tests place units, advance
 * time in steps of a sixtieth of a second and compare positions, sizes, fades and texts with
 * worked numbers, using Screen() to turn world points into pixels. Floating widgets are pooled: a
 * finished one is parked and a later request takes it back, so the parked counters are read beside
 * the child counts of the layers. FastForwardTest boots a cleared level instead of the default
 * one.
 */
#include <string>

#include "ScreenFixture.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "player/GameManager.h"
#include "player/HeroManager.h"

namespace screen_test {
namespace {

// The lift is in screen pixels, added to an anchor that has already been through Screen().
void ExpectAbove(engine::Vector3 at, engine::Vector3 anchor, float lift) {
  EXPECT_NEAR(at.x, anchor.x, 1e-3);
  EXPECT_NEAR(at.y, anchor.y + lift, 1e-3);
}

// Parked labels stay children of the layer, so IsRunning() tells the one in use from them. Null
// when none is running, which callers assert against.
engine::Ref<BattleSkillUI> FirstLabel(engine::GameObject& layer) {
  for (int i = 0; i < layer.childCount(); ++i) {
    engine::Ref<BattleSkillUI> label = layer.GetChild(i)->GetComponent<BattleSkillUI>();
    if (label && label->IsRunning()) return label;
  }
  return nullptr;
}

TEST_F(BattleScreenTest, ASkillNameFollowsItsUnitTwentyPixelsAboveItsHpAnchorForASecondAndAHalf) {
  engine::Ref<BattleRole> unit = Actor({1, -2, 0});
  screen().ShowSkill(*unit, "测试招式");
  engine::Ref<BattleSkillUI> label = FirstLabel(*Find("Skill"));
  ASSERT_TRUE(label);
  engine::Vector3 anchor = Screen(unit->HpPos());
  // The label is in place as soon as ShowSkill returns; no frame has been stepped yet.
  ExpectAbove(label->owner().position(), anchor, 20);
  // Four wide glyphs of 26 px in the headless measurer, and 70 px of margin.
  EXPECT_EQ(label->owner().rectTransform()->size(), (engine::Vector2{4 * 26 + 70, 40}));
  // Moved after the label appeared, so a label that kept its first position would fail. The anchor
  // is worked out again below for the same reason.
  unit->owner().SetPosition({-1, 0, 0});
  driver().Step(45);
  anchor = Screen(unit->HpPos());
  ExpectAbove(label->owner().position(), anchor, 20);
  // Of the 45 steps 44 count as elapsed time: 2 * (1.5 - 0.7333) / 1.5 is about 1.022. The alpha
  // is not capped at 1, and by this formula it drops below 1 after 0.75 seconds.
  EXPECT_NEAR(label->owner().GetComponent<engine::Image>()->color().a, 2 * (1.5 - 44.0 / 60) / 1.5, 1e-4);
  // 91 steps in all, of which 90 count: exactly 1.5 seconds, the end of the label's life.
  driver().Step(46);
  EXPECT_FALSE(label->IsRunning());
  EXPECT_FALSE(label->owner().activeSelf()) << "a parked label is hidden";
  EXPECT_EQ(screen().ParkedSkillUIs(), 1u);
}

TEST_F(BattleScreenTest, ASkillNameGoesTheFrameAfterItsUnitDies) {
  engine::Ref<BattleRole> unit = Actor({1, -2, 0});
  screen().ShowSkill(*unit, "招式");
  engine::Ref<BattleSkillUI> label = FirstLabel(*Find("Skill"));
  ASSERT_TRUE(label);
  // Far short of the second and a half a label lasts, so its end can come from the death alone.
  driver().Step(3);
  unit->Dead();
  driver().Step(1);
  EXPECT_FALSE(label->IsRunning());
  EXPECT_EQ(screen().ParkedSkillUIs(), 1u);
  screen().ShowSkill(*Actor({0, -2, 0}), "又一招");
  EXPECT_EQ(FirstLabel(*Find("Skill")), label) << "the parked label is reused";
}

TEST_F(BattleScreenTest, AStatusIconPulsesBetweenHalfAndEightTenthsOfItsSize) {
  engine::Ref<DebuffItem> icon = screen().GetDebuffItem();
  ASSERT_TRUE(icon);
  // A new icon starts shrinking from 0: at once below 0, so half size, and growing again.
  icon->Refresh({0, 0, 0}, BuffType::中毒);
  EXPECT_EQ(icon->owner().localScale().x, 0.5f);
  EXPECT_EQ(icon->owner().position().xy(), Screen({0, 0, 0}).xy());
  // The first call left the pulse at -1/60, so 30 more bring it to 29/60 and the scale to 0.5 +
  // 0.3 * 29/60 = 0.645.
  for (int i = 0; i < 30; ++i) icon->Refresh({0, 0, 0}, BuffType::中毒);
  EXPECT_NEAR(icon->owner().localScale().x, 0.5 + 0.3 * 29 / 60.0, 1e-4);
  for (int i = 0; i < 32; ++i) icon->Refresh({0, 0, 0}, BuffType::中毒);
  EXPECT_NEAR(icon->owner().localScale().x, 0.8, 1e-4) << "61 steps: past a second it holds 0.8";
  // From 61/60 two shrinking calls lead to 59/60, a scale of 0.795. The overshoot past one second
  // is kept; cutting it to 1 would give 58/60 here.
  icon->Refresh({0, 0, 0}, BuffType::中毒);
  icon->Refresh({0, 0, 0}, BuffType::中毒);
  EXPECT_NEAR(icon->owner().localScale().x, 0.5 + 0.3 * 59 / 60.0, 1e-4) << "and then shrinks";
  EXPECT_EQ(icon->owner().GetComponent<engine::Image>()->sprite()->name, "Textures/Battle/中毒");
  screen().RecycleDebuffItem(icon);
  // A parked icon is moved far off the screen, where a parked skill name is deactivated.
  EXPECT_EQ(icon->owner().position().y, 10000);
  EXPECT_EQ(screen().GetDebuffItem(), icon);
  icon->Refresh({0, 0, 0}, BuffType::晕眩);
  EXPECT_NEAR(icon->owner().localScale().x, 0.5 + 0.3 / 60, 1e-4) << "parking restarts the pulse growing";
}

TEST_F(BattleScreenTest, TurningNamesAndNumbersOffInBattleClearsThemAndTheBarsLayerHides) {
  engine::Ref<BattleRole> unit = Actor({1, -2, 0});
  screen().ShowSkill(*unit, "招式");
  screen().ShowDamageItem({0, 0, 0}, DamageItemType::伤害, "5");
  // A reference into the live save, so the changes below are in force for the screen as soon as it
  // refreshes.
  Setting& setting = GameManager::Instance().Save()->setting;
  setting.showSkill = false;
  setting.showDamage = false;
  setting.showHp = false;
  screen().RefreshSettingResult(true);
  // Names are removed outright, leaving neither children nor parked labels, while damage numbers
  // stay in their layer as parked ones.
  EXPECT_EQ(Children("Skill"), 0);
  EXPECT_EQ(screen().ParkedSkillUIs(), 0u);
  EXPECT_EQ(static_cast<int>(screen().ParkedDamageItems()), Children("Damage")) << "every number parked";
  EXPECT_FALSE(Find("Hp")->activeSelf());
  EXPECT_GT(Children("Hp"), 0) << "bars are not cleared; units stop drawing them";
  setting.showSkill = true;
  screen().RefreshSettingResult(true);
  screen().ShowSkill(*unit, "招式");
  EXPECT_EQ(Children("Skill"), 1);
}

TEST_F(BattleScreenTest, RecyclingEverythingDestroysBarsIconsAndNamesAndKeepsTheNumbers) {
  Actor({1, -2, 0});
  screen().GetDebuffItem();
  screen().ShowSkill(*Actor({0, -2, 0}), "招式");
  screen().ShowDamageItem({0, 0, 0}, DamageItemType::伤害, "5");
  driver().Step(1);
  screen().RecycleAllUI();
  // The layers are counted one frame later, so a bar or icon that came back during that frame
  // would be noticed.
  driver().Step(1);
  EXPECT_EQ(Children("Hp"), 0);
  EXPECT_EQ(Children("Debuff"), 0);
  EXPECT_EQ(Children("Skill"), 0);
  EXPECT_EQ(screen().ParkedHpItems(), 0u);
  EXPECT_EQ(static_cast<int>(screen().ParkedDamageItems()), Children("Damage"));
}

TEST_F(BattleScreenTest, OnALockedLevelTheSpeedShowsTheLockAndTheButtonOnlySaysSo) {
  EXPECT_FALSE(Visible("Experience/Jiasu/Count"));
  EXPECT_TRUE(Visible("Experience/Jiasu/Lock"));
  EXPECT_FALSE(Visible("JiasuWindow")) << "main-line level 1 never fast-forwards";
  EXPECT_FALSE(Visible("Experience/GuajiText"));
  // The locked button still accepts the click; the unchanged time scale shows that it had no
  // effect on the speed.
  ASSERT_TRUE(driver().Click(std::string(kScreen) + "/Experience/Jiasu"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleScreenTest, HeroIconsShowTheLevelsChosenForTheirSkills) {
  const int hero = battle().HeroIds().at(0);
  EXPECT_TRUE(Visible("RoleList/BattleRoleIcon1"));
  EXPECT_FALSE(Visible("RoleList/BattleRoleIcon2"));
  EXPECT_EQ(TextOf("RoleList/BattleRoleIcon1/Text"), "0");
  const int skill = HeroManager::GetHeroSkillIds(hero).skillId1;
  ASSERT_GT(skill, 0);
  // The number in the pick is what the icon shows, here going from "0" to "2" without a frame in
  // between.
  battle().ChooseSkillFunction({skill, 2});
  EXPECT_EQ(TextOf("RoleList/BattleRoleIcon1/Text"), "2");
  EXPECT_EQ(*driver().ReadFill(std::string(kScreen) + "/RoleList/BattleRoleIcon1/RoleImage/Value"), 0)
      << "not waiting for rebirth";
}

TEST_F(BattleScreenTest, AFallenHerosOverlayDrainsOverFifteenSecondsAndHoldsWhilePaused) {
  engine::Ref<BattleRole> hero;
  for (const engine::Ref<BattleRole>& unit : battle().Actors())
    if (unit && unit->IsHero()) hero = unit;
  ASSERT_TRUE(hero);
  // Takes away exactly the hit points the hero has left, which brings it to zero.
  hero->AddHp(-hero->Hp(), nullptr);
  // Waits for the rebirth entry to appear after the death. The bound of 600 steps, ten seconds,
  // makes a missing entry fail the assertion below instead of hanging.
  for (int i = 0; i < 600 && battle().BattleRoleRefreshes().empty(); ++i) driver().Step(1);
  ASSERT_FALSE(battle().BattleRoleRefreshes().empty());
  const std::string fill = std::string(kScreen) + "/RoleList/BattleRoleIcon1/RoleImage/Value";
  driver().Step(1);
  const float before = *driver().ReadFill(fill);
  EXPECT_GT(before, 0.9f);
  driver().Step(60);
  // 60 steps are one second, so the fill loses 1/15, about 0.067.
  EXPECT_NEAR(*driver().ReadFill(fill), before - 1.0f / 15, 1e-3) << "one second of the fixed 15";
  battle().Pause();
  // One step passes before the reading, so that it is taken with the pause in force. Unpaused, the
  // next 60 steps would cost another 0.067.
  driver().Step(1);
  const float paused = *driver().ReadFill(fill);
  driver().Step(60);
  EXPECT_EQ(*driver().ReadFill(fill), paused);
}

TEST_F(BattleScreenTest, RecruitCardsShowEveryTroopAndTheCountersFollowARecruit) {
  const Save& save = *GameManager::Instance().Save();
  ASSERT_FALSE(save.buduis.empty());
  const std::string card = std::string(kScreen) + "/ChooseBuduiWindow/ScrollView/Viewport/Content/BuduiItem1";
  EXPECT_EQ(TextOf("ChooseBuduiWindow/BuduiCount"),
            "部队：0 / " + std::to_string(GameManager::Instance().BuduiCount()));
  // Copied before the tap, because the text afterwards is checked against the old amount less the
  // cost.
  const int money = save.jinqian;
  EXPECT_EQ(TextOf("ChooseBuduiWindow/Jinqian"), "金钱：" + std::to_string(money));
  // Read from the card itself, so the test holds whatever the troop costs.
  const int cost = std::stoi(*driver().ReadText(card + "/Jinqian/Text"));
  // A damage number over the card does not stop the tap: floating widgets take no pointers.
  screen().ShowDamageItem({0, -4.6f, 0}, DamageItemType::伤害, "8");
  ASSERT_TRUE(driver().Click(card));
  EXPECT_EQ(TextOf("ChooseBuduiWindow/BuduiCount"),
            "部队：1 / " + std::to_string(GameManager::Instance().BuduiCount()));
  EXPECT_EQ(TextOf("ChooseBuduiWindow/Jinqian"), "金钱：" + std::to_string(money - cost));
}

class FastForwardTest : public BattleScreenTest {
 protected:
  // Calls Start() directly and not the base SetUp, which would boot level 1 first. Level 2 is both
  // the level played and the one entered as cleared in the save.
  void SetUp() override {
    Start([](Save& save) { save.overLevels = {2}; }, 2);
  }
};

TEST_F(FastForwardTest, AClearedLevelRunsAheadAtFourThenTheSpeedButtonSwitchesOneAndTwo) {
  EXPECT_TRUE(Visible("JiasuWindow"));
  EXPECT_EQ(TextOf("Experience/Jiasu/Count"), "4x");
  EXPECT_FALSE(Visible("Experience/Jiasu/Lock"));
  // Ends the run ahead: the window goes and the speed falls from 4x to 1x. From there the button
  // switches between 1x and 2x.
  battle().SetTrueBattle();
  EXPECT_FALSE(Visible("JiasuWindow"));
  EXPECT_EQ(TextOf("Experience/Jiasu/Count"), "1x");
  ASSERT_TRUE(driver().Click(std::string(kScreen) + "/Experience/Jiasu"));
  EXPECT_EQ(TextOf("Experience/Jiasu/Count"), "2x");
  ASSERT_TRUE(driver().Click(std::string(kScreen) + "/Experience/Jiasu"));
  EXPECT_EQ(TextOf("Experience/Jiasu/Count"), "1x");
}

}  // namespace
}  // namespace screen_test
