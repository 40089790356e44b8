/*
 * Steps the battle screen frame by frame and checks the damage numbers, skill labels and health
 * bars that float over the field. Numbers are taken from a pool, rise and fade for their lifetime
 * and go back, so tests look them up by text while they run and compare the pool's size before and
 * after. Bars are found by the unit they show. Expected places are worked out from world positions
 * at 192 pixels a unit around (540, 960), or through the screen's own conversion.
 */
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/EnumNames.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "player/GameManager.h"
#include "ui/battle/BattleScreen.h"

namespace screen_test {
namespace {

// The damage number that shows text, or null.
engine::Ref<DamageItem> NumberShowing(engine::GameObject& layer, const std::string& text) {
  for (int i = 0; i < layer.childCount(); ++i) {
    engine::Ref<DamageItem> item = layer.GetChild(i)->GetComponent<DamageItem>();
    engine::Ref<engine::Text> label = layer.GetChild(i)->GetComponent<engine::Text>();
    // The text alone is not enough: a parked number that still carries it would match, so the
    // number must also be running.
    if (item && item->IsRunning() && label->text() == text) return item;
  }
  return nullptr;
}

engine::Ref<BattleSkillUI> LabelShowing(engine::GameObject& layer, const std::string& text) {
  for (int i = 0; i < layer.childCount(); ++i) {
    engine::Ref<engine::GameObject> child = layer.GetChild(i);
    engine::Ref<BattleSkillUI> label = child->GetComponent<BattleSkillUI>();
    // A label keeps its text on the child named SkillName, not on its own object as a damage
    // number does.
    if (label && label->IsRunning() && child->Find("SkillName")->GetComponent<engine::Text>()->text() == text)
      return label;
  }
  return nullptr;
}

class FloatingTest : public BattleScreenTest {
 protected:
  // The health bar last drawn for the unit.
  engine::Ref<HpItem> BarOf(const engine::Ref<BattleRole>& unit) {
    engine::Ref<engine::GameObject> layer = Find("Hp");
    for (int i = 0; i < layer->childCount(); ++i) {
      engine::Ref<HpItem> bar = layer->GetChild(i)->GetComponent<HpItem>();
      if (bar && bar->Shown() == unit) return bar;
    }
    return nullptr;
  }

  // Gives null when nothing was shown. The first running match is returned, so a text must be
  // unique among the numbers still on screen.
  engine::Ref<DamageItem> Show(engine::Vector3 at, DamageItemType type, const std::string& text) {
    screen().ShowDamageItem(at, type, text);
    return NumberShowing(*Find("Damage"), text);
  }
};

TEST_F(FloatingTest, ANumberRisesEightyPixelsOverItsLifeFadesAndGoesBackToThePool) {
  // The expected heights and times count each frame as 1/60 s, which holds at a time scale of 1.
  ASSERT_EQ(engine::Time::timeScale(), 1) << "main-line level 1 never fast-forwards";
  const size_t parked = screen().ParkedDamageItems();
  engine::Ref<DamageItem> number = Show({1, 0.5f, 0}, DamageItemType::伤害, "123");
  ASSERT_TRUE(number);
  EXPECT_EQ(screen().ParkedDamageItems(), parked - 1) << "taken from the authored pool";
  const engine::Vector3 start = number->owner().position();
  EXPECT_EQ(start.y, 1056) << "960 + 192 x 0.5";
  EXPECT_GE(start.x, 732 - 10);
  EXPECT_LE(start.x, 732 + 9) << "540 + 192 x 1, jittered by -10 to 9 pixels";
  EXPECT_EQ(number->owner().localScale().x, 1);
  // The first frame shows it where it started; each frame after raises it by 80 px x 1/60.
  driver().Step(31);
  // 31 frames make 30 moves of 80/60 px, which is 40 px and half a second of life.
  EXPECT_NEAR(number->owner().position().y, 1056 + 40, 0.01);
  EXPECT_EQ(number->owner().position().x, start.x);
  // The alpha is 1.2 minus the seconds lived, so 0.7 at half a second.
  EXPECT_NEAR(number->owner().GetComponent<engine::Text>()->color().a, 1.2 - 0.5, 1e-4);
  // Frame 61 completes the second, as the first frame added no time.
  driver().Step(30);
  EXPECT_FALSE(number->IsRunning());
  EXPECT_EQ(number->owner().position().y, 10000) << "parked above the screen";
  EXPECT_EQ(screen().ParkedDamageItems(), parked);
}

TEST_F(FloatingTest, EachKindHasItsSizeAndAHealLivesEightTenthsOfASecond) {
  struct Case {
    DamageItemType type;
    float scale;
    float lifetime;
  };
  const Case cases[] = {
      {DamageItemType::暴击, 1.4f, 1},  {DamageItemType::恢复, 0.8f, 0.8f}, {DamageItemType::溅射, 0.8f, 1},
      {DamageItemType::闪避, 0.6f, 1},  {DamageItemType::格挡, 0.6f, 1},    {DamageItemType::反弹, 0.6f, 1},
      {DamageItemType::援助, 0.6f, 1},  {DamageItemType::反击, 0.6f, 1},    {DamageItemType::操控, 0.6f, 1},
      {DamageItemType::伤害, 1, 1},     {DamageItemType::反震伤害, 1, 1},   {DamageItemType::中毒, 1, 1},
      {DamageItemType::真实伤害, 1, 1}, {DamageItemType::即死, 1, 1},
  };
  // Numbers each text, because no frame passes between the cases and the earlier numbers are still
  // running when the next is looked up.
  int n = 0;
  for (const Case& c : cases) {
    // Built in two steps: GCC 12 at -O3 takes "k" + to_string for an overlapping copy.
    std::string text = "k";
    text += std::to_string(++n);
    engine::Ref<DamageItem> number = Show({0, 0, 0}, c.type, text);
    ASSERT_TRUE(number) << text;
    EXPECT_EQ(number->owner().localScale().x, c.scale) << text;
    EXPECT_EQ(number->owner().localScale().y, c.scale) << text;
    EXPECT_EQ(number->owner().localScale().z, 1) << text;
    EXPECT_EQ(number->IntervalTime(), c.lifetime) << text;
    EXPECT_EQ(number->owner().GetComponent<engine::Text>()->gradientPreset(),
              std::string("Fonts & Materials/") + std::string(EnumName(c.type)))
        << text;
  }
}

TEST_F(FloatingTest, AHealRisesItsEightyPixelsInEightTenthsOfASecond) {
  engine::Ref<DamageItem> number = Show({0, 0, 0}, DamageItemType::恢复, "+5");
  ASSERT_TRUE(number);
  // Frame k shows it (k - 1) / 60 s into its life: 80 px x (46 / 60) / 0.8 after 47 frames.
  driver().Step(47);
  EXPECT_TRUE(number->IsRunning());
  // 46 steps of 1/60 s are about 0.767 s, or 76.7 of the 80 px, so the number stands near 1036.7.
  EXPECT_NEAR(number->owner().position().y, 960 + 80 * (46.0 / 60) / 0.8, 0.01);
  driver().Step(2);
  EXPECT_FALSE(number->IsRunning()) << "48 steps of 1/60 s make its 0.8 s";
}

TEST_F(FloatingTest, AnEmptyPoolMakesANumberThatThenJoinsThePool) {
  const int authored = Children("Damage");
  const size_t parked = screen().ParkedDamageItems();
  ASSERT_EQ(static_cast<int>(parked), authored) << "the authored numbers are the prefilled pool";
  // Runs parked + 1 times, one more than the pool holds, so the last call has to make a new
  // object.
  for (size_t i = 0; i <= parked; ++i) screen().ShowDamageItem({0, 0, 0}, DamageItemType::伤害, "1");
  EXPECT_EQ(Children("Damage"), authored + 1);
  EXPECT_EQ(screen().ParkedDamageItems(), 0u);
  // One frame more than the 61 a one-second number needs to finish.
  driver().Step(62);
  EXPECT_EQ(screen().ParkedDamageItems(), parked + 1) << "the pool grows to the most shown at once";
}

TEST_F(FloatingTest, WithDamageNumbersOffNothingIsShownAndThePoolIsUntouched) {
  // Damage numbers and skill labels have separate settings, so each is switched off before its own
  // check.
  GameManager::Instance().Save()->setting.showDamage = false;
  const size_t parked = screen().ParkedDamageItems();
  screen().ShowDamageItem({0, 0, 0}, DamageItemType::伤害, "9");
  EXPECT_EQ(screen().ParkedDamageItems(), parked);
  EXPECT_FALSE(NumberShowing(*Find("Damage"), "9"));
  GameManager::Instance().Save()->setting.showSkill = false;
  engine::Ref<BattleRole> unit = Actor({0, -2, 0});
  screen().ShowSkill(*unit, "招式");
  // The layer stays without children: with the setting off no label object is made at all.
  EXPECT_EQ(Children("Skill"), 0);
}

TEST_F(FloatingTest, WhilePausedNumbersAndLabelsStandStillAndBarsStayOnTheirUnits) {
  engine::Ref<BattleRole> unit = Actor({0.5f, -2, 0});
  engine::Ref<DamageItem> number = Show({0, 0, 0}, DamageItemType::伤害, "77");
  screen().ShowSkill(*unit, "招式");
  engine::Ref<BattleSkillUI> label = LabelShowing(*Find("Skill"), "招式");
  ASSERT_TRUE(number && label);
  // Lets both get under way first, so that the values held during the pause are not their starting
  // ones.
  driver().Step(10);
  battle().Pause();
  const engine::Vector3 numberAt = number->owner().position();
  const float numberTime = number->RunTime();
  const float labelTime = label->RunTime();
  const engine::Color numberColor = number->owner().GetComponent<engine::Text>()->color();
  // 120 frames are two seconds, twice the life of this number; if its time ran on during the pause
  // it would be parked by now.
  driver().Step(120);
  EXPECT_EQ(number->owner().position(), numberAt);
  EXPECT_EQ(number->RunTime(), numberTime);
  EXPECT_EQ(number->owner().GetComponent<engine::Text>()->color(), numberColor);
  EXPECT_TRUE(number->IsRunning()) << "two paused seconds are not part of its life";
  EXPECT_EQ(label->RunTime(), labelTime);
  EXPECT_TRUE(label->IsRunning());
  battle().Continue();
  // One frame after resuming is enough to see both move on from where they stood, with no jump to
  // make up for the pause checked here.
  driver().Step(1);
  EXPECT_GT(number->owner().position().y, numberAt.y);
  EXPECT_GT(label->RunTime(), labelTime);
}

TEST_F(FloatingTest, AHealthBarSitsOnItsUnitsHpAnchorAndFollowsIt) {
  engine::Ref<BattleRole> troop = Actor({1, -2, 0});
  engine::Ref<BattleRole> hero = Actor({-1, -2, 0}, BattleRoleType::英雄);
  // Bars are drawn as frames run, so one must pass before BarOf can find them.
  driver().Step(1);
  engine::Ref<HpItem> bar = BarOf(troop);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->owner().position().xy(), Screen(troop->HpPos()).xy());
  EXPECT_EQ(bar->owner().rectTransform()->size(), HpItem::kSmallSize);
  EXPECT_EQ(BarOf(hero)->owner().rectTransform()->size(), HpItem::kHeroSize);
  troop->owner().SetPosition({-2, 1, 0});
  driver().Step(1);
  EXPECT_EQ(bar->owner().position().xy(), Screen(troop->HpPos()).xy());
  troop->AddHp(-troop->MaxHp() / 4, nullptr);
  driver().Step(1);
  // Compared with the unit's own health and not with a fixed 0.75, so the check does not depend on
  // how much of the quarter was really taken.
  EXPECT_FLOAT_EQ(bar->owner().Find("Value")->GetComponent<engine::Image>()->fillAmount(),
                  static_cast<float>(troop->Hp()) / static_cast<float>(troop->MaxHp()));
  // Read after the damage, so that the poison is the one change between the two colours.
  const engine::Color healthy = bar->owner().Find("Value")->GetComponent<engine::Image>()->color();
  troop->AddBuff({.Bufftype = BuffType::中毒, .BuffValue = 1, .RemainingTime = 5, .SkillId = 1});
  driver().Step(1);
  EXPECT_NE(bar->owner().Find("Value")->GetComponent<engine::Image>()->color(), healthy) << "poisoned";
}

// Placed through the layer's inverse transform, so within rounding.
void ExpectOnScreenAt(const HpItem& bar, engine::Vector3 world, const char* why) {
  // Converted at the time of the call, so the expected place already includes a moved camera or a
  // new window size.
  const engine::Vector3 expected = battle_screen::WorldToScreen(world);
  EXPECT_NEAR(bar.owner().position().x, expected.x, 0.01f) << why;
  EXPECT_NEAR(bar.owner().position().y, expected.y, 0.01f) << why;
}

// Units refresh their bars only when they change; bars are placed again when the field moves on
// screen, even while the battle (and so every unit) is paused.
TEST_F(FloatingTest, HealthBarsFollowTheCameraAndTheWindowsSize) {
  engine::Ref<BattleRole> troop = Actor({1, -2, 0});
  driver().Step(1);
  engine::Ref<HpItem> bar = BarOf(troop);
  ASSERT_TRUE(bar);
  // The paused unit no longer refreshes its bar, so a bar that moves from here on was placed again
  // by the screen.
  battle().Pause();
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  // The unit stays where it is; shifting the camera alone changes its place on screen.
  camera->owner().SetPosition(camera->owner().position() + engine::Vector3{0.5f, 0.25f, 0});
  driver().Step(1);
  ExpectOnScreenAt(*bar, troop->HpPos(), "the camera moved");
  engine::Screen::SetSize(900, 1600);
  driver().Step(2);
  ExpectOnScreenAt(*bar, troop->HpPos(), "the window was resized");
}

}  // namespace
}  // namespace screen_test
