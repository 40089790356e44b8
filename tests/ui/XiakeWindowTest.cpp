#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/BattleManager.h"
#include "data/ExperienceManager.h"
#include "data/RoleManager.h"
#include "engine/Random.h"
#include "ui/heroes/XiakeWindow.h"

namespace {

constexpr const char* kWindow = "Main/Windows/XiakeWindow";
const std::string kContent = "Main/Windows/XiakeWindow/Content/";
const std::string kXiake = kContent + "Xiake/";
const std::string kGrid = kContent + "XiakeList/ScrollView/Viewport/Content/";

std::string Slot(int index) {
  return kXiake + "Skill/SkillItem" + std::to_string(index);
}

class XiakeWindowTest : public HeroesTest {
 protected:
  // A test may load a talent table of its own.
  void TearDown() override {
    TalentManager::Instance().Init();
    HeroesTest::TearDown();
  }
  void Open() {
    windows().XiakeWindow();
    driver_.Step();
  }
  std::string Title() { return Text(kContent + "Title/Text"); }
  // Names shown by the grid's visible cells, in order.
  std::vector<std::string> GridNames() {
    std::vector<std::string> names;
    engine::Ref<engine::GameObject> grid = driver_.Resolve(kGrid);
    for (int i = 0; grid && i < grid->childCount(); ++i) {
      engine::Ref<engine::GameObject> cell = grid->GetChild(i);
      if (cell->activeSelf()) names.push_back(Text(kGrid + cell->name() + "/Name/Text"));
    }
    return names;
  }
};

TEST_F(XiakeWindowTest, OpensOnTheFirstRoleOfTheSavedSortWithTheAttributeSheet) {
  Hero(3);
  Hero(12, 5);
  S().setting.equipWindowSortType = EquipWindowSortType::等级优先;
  Open();
  EXPECT_TRUE(driver_.IsVisible(kWindow));
  EXPECT_EQ(Title(), "沈千山");
  EXPECT_EQ(Text(kXiake + "Menpai/Text"), MenpaiManager::Instance().MenpaiName(1));
  EXPECT_EQ(Text(kXiake + "Level/LevelText"), "等级：5");
  EXPECT_TRUE(driver_.IsVisible(kContent + "XiakeList/Attr"));
  EXPECT_FALSE(driver_.IsVisible(kContent + "XiakeList/ScrollView"));
  EXPECT_EQ(Text(kXiake + "MoreBtn/Text"), "列表");

  Click(kXiake + "MoreBtn");
  EXPECT_FALSE(driver_.IsVisible(kContent + "XiakeList/Attr"));
  EXPECT_TRUE(driver_.IsVisible(kContent + "XiakeList/ScrollView"));
  EXPECT_EQ(Text(kXiake + "MoreBtn/Text"), "详情");
  // The grid in the saved order: level 5 first, then the list order of the level-1 roles.
  EXPECT_EQ(GridNames(), (std::vector<std::string>{"沈千山", "测试", "燕南飞"}));

  // Reopening starts again on the first role and the sheet.
  Click(kContent + "CloseBtn");
  Open();
  EXPECT_TRUE(driver_.IsVisible(kContent + "XiakeList/Attr"));
}

// The new player's character (拳掌 role 45: hp 160, atk 16, def 6, range 40, speed 80, growth
// 1.5 / 1.5 / 1.2 a level, no passive skill, no talent) at level 1 with nothing worn: growth
// (1, 1, 1); hp 160 + 5 × 1 = 165; attack ceil(16 + 2.6 × 1) = 19; defence 6 + 1 = 7; speed
// 100 + ceil(0.2 %) = 101; interval 4 tenths = 0.40 s.
TEST_F(XiakeWindowTest, ThePlayersSheetPointsTalentsAndExperience) {
  Open();
  EXPECT_EQ(Title(), RoleManager::Instance().RoleName(45));
  EXPECT_EQ(
      Text(kContent + "XiakeList/Attr/Text1"),
      "生命值：165\n攻击力：19\n防御力：7\n攻击速度：101%\n攻击间隔：0.40s\n攻击范围：40\n移动速度：80\n"
      "命中：100\n闪避：0\n暴击：0%");
  EXPECT_EQ(Text(kContent + "XiakeList/Attr/Text2"),
            "暴击伤害：150%\n暴击防御：0\n吸血：0%\n反击：0%\n反震：0%\n转伤：0\n生命恢复：0 + 0%\n"
            "无视护甲：0 + 0%\n溅射：0%\n背刺伤害：100%");
  for (const char* attribute : {"Liliang", "Tipo", "Minjie"}) {
    EXPECT_EQ(Text(kXiake + "Point/" + attribute + "/Text"), "1");
    EXPECT_TRUE(driver_.IsVisible(kXiake + "Point/" + attribute + "/AddBtn"));
  }
  EXPECT_EQ(Text(kXiake + "PointText"), "潜能点：1");
  EXPECT_EQ(Text(kXiake + "Level/Experience/Text"),
            "0/" + std::to_string(ExperienceManager::Instance().ExperienceValue(1)));
  EXPECT_EQ(driver_.ReadFill(kXiake + "Level/Experience/BarValue"), 0.0f);
  EXPECT_TRUE(driver_.IsVisible(kXiake + "AdBtn"));
  EXPECT_EQ(Text(kContent + "Talent/Text"), "天赋:天选之人");
  EXPECT_TRUE(driver_.IsVisible(kContent + "Talent2"));
  EXPECT_EQ(Text(kContent + "Talent2/Text"), "天赋:无");
  EXPECT_FALSE(driver_.IsVisible(kXiake + "LeftArrow"));
  EXPECT_FALSE(driver_.IsVisible(kXiake + "RightArrow"));

  S().player->talentId = 3;
  S().player->experience = 5;
  Open();
  EXPECT_EQ(Text(kContent + "Talent2/Text"), "天赋:" + TalentManager::Instance().TalentName(3));
  EXPECT_FLOAT_EQ(*driver_.ReadFill(kXiake + "Level/Experience/BarValue"),
                  5.0f / ExperienceManager::Instance().ExperienceValue(1));
}

TEST_F(XiakeWindowTest, AHeroShowsItsOwnTalentAndNoReRoll) {
  Hero(3);
  Open();
  Click(kXiake + "RightArrow");
  EXPECT_EQ(Title(), "燕南飞");
  EXPECT_EQ(Text(kContent + "Talent/Text"), "天赋:" + TalentManager::Instance().TalentName(12));
  EXPECT_FALSE(driver_.IsVisible(kContent + "Talent2"));
  EXPECT_FALSE(driver_.IsVisible(kXiake + "AdBtn"));
  Click(kContent + "Talent");
  EXPECT_EQ(Text("PromptLayer/DialogWindow/Content/Desc"), TalentManager::Instance().TalentDesc(12));
}

TEST_F(XiakeWindowTest, TheTalentAndAttributeDescriptions) {
  struct Case {
    std::string button;
    std::string text;
  };
  const Case cases[] = {
      {kContent + "Talent", "可以装备所有类型的武器,可以学习所有类型的武功,自身武学可以通过秘籍替换。"},
      {kXiake + "Point/Liliang", BattleManager::LiliangDesc()},
      {kXiake + "Point/Tipo", BattleManager::TipoDesc()},
      {kXiake + "Point/Minjie", BattleManager::ShenfaDesc()},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Click(c.button);
    EXPECT_TRUE(driver_.IsVisible("PromptLayer/DialogWindow"));
    EXPECT_EQ(Text("PromptLayer/DialogWindow/Content/Desc"), c.text);
    windows().Dialog("");
    Click("PromptLayer/DialogWindow/Content/CloseBtn");
  }
  // Without a rolled talent the second talent says nothing.
  Click(kContent + "Talent2");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/DialogWindow"));
}

// Spending a point raises the attribute at once; the file gets it with the next save.
TEST_F(XiakeWindowTest, SpendingPointsRaisesEachAttributeAndWaitsForTheNextSave) {
  struct Case {
    const char* attribute;
    int32_t Role::*field;
    const char* toast;
  };
  const Case cases[] = {{"Liliang", &Role::liliang, "力量提升"},
                        {"Tipo", &Role::tipo, "体魄提升"},
                        {"Minjie", &Role::shenfa, "身法提升"}};
  S().player->point = 3;
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    Click(kXiake + "Point/" + c.attribute + "/AddBtn");
    EXPECT_EQ((*S().player).*c.field, 1);
    EXPECT_EQ(Text(kXiake + "Point/" + c.attribute + "/Text"), "2");
    EXPECT_EQ(LastToast(), c.toast);
  }
  EXPECT_EQ(S().player->point, 0);
  EXPECT_EQ(Text(kXiake + "PointText"), "潜能点：0");
  for (const Case& c : cases) EXPECT_FALSE(driver_.IsVisible(kXiake + "Point/" + c.attribute + "/AddBtn"));
  // A stray press without points changes nothing.
  driver_.Resolve(kWindow)->GetComponent<XiakeWindow>()->LiliangAddBtn();
  EXPECT_EQ(S().player->liliang, 1);
  EXPECT_EQ(SavedOnDisk()->player->liliang, 0);
  SaveGameOrTell();
  EXPECT_EQ(SavedOnDisk()->player->liliang, 1);
}

TEST_F(XiakeWindowTest, AtTheTopLevelTheExperienceBarIsFull) {
  S().player->roleLevel = ExperienceManager::Instance().MaxLevel();
  Open();
  EXPECT_EQ(Text(kXiake + "Level/Experience/Text"), " - / -");
  EXPECT_EQ(driver_.ReadFill(kXiake + "Level/Experience/BarValue"), 1.0f);
}

// 燕南飞's skills are 11, 34, 84 and 12; the fifth slot holds no manual.
TEST_F(XiakeWindowTest, SkillSlotsTwoToFourOpenAtTheirLevels) {
  struct Case {
    int level;
    std::vector<bool> locked;  // slots 2, 3, 4
  };
  const Case cases[] = {{9, {true, true, true}},
                        {10, {false, true, true}},
                        {30, {false, false, true}},
                        {60, {false, false, false}}};
  const std::vector<int> skills = {11, 34, 84, 12};
  const std::vector<std::string> limits = {"10", "30", "60"};
  std::shared_ptr<Role> hero = Hero(3);
  S().player->roleLevel = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    hero->roleLevel = c.level;
    Open();
    Click(kXiake + "RightArrow");
    for (int slot = 2; slot <= 4; ++slot) {
      SCOPED_TRACE(slot);
      const bool locked = c.locked[static_cast<size_t>(slot - 2)];
      EXPECT_EQ(driver_.IsVisible(Slot(slot) + "/Lock"), locked);
      MarkToasts();
      Click(Slot(slot));
      if (locked) {
        EXPECT_EQ(LastToast(), "等级" + limits[static_cast<size_t>(slot - 2)] + "级后解锁");
        EXPECT_FALSE(driver_.IsVisible("PromptLayer/SkillDialogWindow"));
      } else {
        EXPECT_EQ(Text("PromptLayer/SkillDialogWindow/Content/SkillName"),
                  SkillManager::Instance().SkillName(skills[static_cast<size_t>(slot - 1)]));
        Click("PromptLayer/SkillDialogWindow/Content/CloseBtn");
      }
    }
  }
  // Slot 1 is never locked; slot 5 without a skill shows no icon and does nothing.
  Click(Slot(1));
  EXPECT_EQ(Text("PromptLayer/SkillDialogWindow/Content/SkillName"), SkillManager::Instance().SkillName(11));
  Click("PromptLayer/SkillDialogWindow/Content/CloseBtn");
  EXPECT_FALSE(driver_.IsVisible(Slot(5) + "/SkillIcon"));
  MarkToasts();
  Click(Slot(5));
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/SkillDialogWindow"));
  EXPECT_EQ(LastToast(), "--");
}

TEST_F(XiakeWindowTest, ArrowsAndCellsBrowseAndTheSheetFollows) {
  Hero(3);
  Hero(12);
  Open();
  Click(kXiake + "LeftArrow");
  EXPECT_EQ(Title(), "沈千山");
  Click(kXiake + "RightArrow");
  Click(kXiake + "RightArrow");
  EXPECT_EQ(Title(), "燕南飞");
  const std::string sheet = Text(kContent + "XiakeList/Attr/Text1");

  Click(kXiake + "MoreBtn");
  Click(kGrid + "XiakeItem3");
  EXPECT_EQ(Title(), "沈千山");
  // Back on the sheet it shows the hero now chosen.
  Click(kXiake + "MoreBtn");
  EXPECT_NE(Text(kContent + "XiakeList/Attr/Text1"), sheet);
  Click(kXiake + "LeftArrow");
  EXPECT_EQ(Text(kContent + "XiakeList/Attr/Text1"), sheet);
}

TEST_F(XiakeWindowTest, TheTalentReRollNeverGivesTheTalentHeldAndSavesAtOnce) {
  engine::ScriptedRandom random(7);
  engine::ScopedRandomOverride scoped(random);
  S().player->talentId = 1;
  Open();
  for (int i = 0; i < 20; ++i) {
    const int before = S().player->talentId;
    Click(kXiake + "AdBtn");
    const int after = S().player->talentId;
    EXPECT_GT(after, 0);
    EXPECT_NE(after, before);
    EXPECT_EQ(LastToast(), "获得天赋：" + TalentManager::Instance().TalentName(after));
    EXPECT_EQ(Text(kContent + "Talent2/Text"), "天赋:" + TalentManager::Instance().TalentName(after));
    EXPECT_EQ(SavedOnDisk()->player->talentId, after);
  }
}

// With no other talent to roll, the player keeps the one held rather than losing it.
TEST_F(XiakeWindowTest, WithNoOtherTalentTheReRollKeepsTheOneHeld) {
  ASSERT_TRUE(TalentManager::Instance().InitFromText(
      "TalentId,TalentName,TalentDesc,AbleChoose,SkillId,HideAttrDesc\n1,天生神力,生来力大无穷。,1,201,0\n"
      "2,铜皮铁骨,筋骨强健。,0,202,0\n"));
  S().player->talentId = 1;
  Open();
  MarkToasts();
  Click(kXiake + "AdBtn");
  EXPECT_EQ(S().player->talentId, 1);
  EXPECT_EQ(LastToast(), "--");
  EXPECT_EQ(SavedOnDisk()->player->talentId, 0);
}

// The reset belongs to the hero shown at the tap; it comes 0.1 s after the reward and saves.
TEST_F(XiakeWindowTest, ThePointResetWaitsForItsDelayAndResetsTheHeroOfTheTap) {
  std::shared_ptr<Role> hero = Hero(3, 7);
  hero->liliang = 4;
  hero->tipo = 2;
  hero->point = 1;
  Open();
  Click(kXiake + "RightArrow");
  Click(kXiake + "PointAd");
  Click(kXiake + "LeftArrow");
  EXPECT_EQ(hero->point, 1);
  ASSERT_TRUE(driver_.Wait(0.1f));
  EXPECT_EQ(hero->liliang, 0);
  EXPECT_EQ(hero->tipo, 0);
  EXPECT_EQ(hero->shenfa, 0);
  EXPECT_EQ(hero->point, 7);
  EXPECT_EQ(S().player->point, 1);
  EXPECT_EQ(LastToast(), "属性点重置成功");
  EXPECT_EQ(SavedOnDisk()->roles[0]->point, 7);
  // The window still shows the player, whom the arrow chose meanwhile.
  EXPECT_EQ(Title(), RoleManager::Instance().RoleName(45));
}

}  // namespace
