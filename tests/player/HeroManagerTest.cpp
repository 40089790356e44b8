#include "player/HeroManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "PlayerTestSupport.h"

namespace {

using P = PassiveType;

// A Role row: growth rates in hundredths.
std::string RoleRow(int id, int family, int talent, std::array<int, 4> skills, int kind = 0) {
  std::vector<std::string> cells = {std::to_string(id),
                                    "角色" + std::to_string(id),
                                    "0",
                                    "pic",
                                    "Prefab",
                                    "1",
                                    std::to_string(talent),
                                    std::to_string(family),
                                    "3",
                                    "300",
                                    "40",
                                    "12",
                                    "0",
                                    "150",
                                    "120",
                                    "0",
                                    std::to_string(kind),
                                    "0",
                                    "0",
                                    "150",
                                    "225",
                                    "75"};
  for (int skill : skills) cells.push_back(std::to_string(skill));
  for (int i = 0; i < 4; ++i) cells.push_back("0");
  std::string row;
  for (size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + cells[i];
  return row;
}

std::string PassiveSkillRow(int id, const std::string& level1) {
  return std::to_string(id) + ",技能" + std::to_string(id) + ",icon,7,0,0#0,3,一#二#三#四," + level1 + "#" +
         level1 + "#" + level1 + "#" + level1;
}

class HeroManagerTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ReplaceTables();
    std::vector<std::string> roles = {
        RoleRow(12, 1, 1, {101, 102, 103, 104}),  // a 剑 hero with a talent
        RoleRow(14, 0, 0, {0, 0, 0, 0}),          // a 拳掌 hero without skills
        RoleRow(15, 1, 0, {0, 0, 0, 0}),          // a 剑 hero without skills
        RoleRow(16, 0, 9, {104, 0, 0, 0}),        // a talent the Talent table lacks
        RoleRow(21, 2, 0, {0, 0, 0, 0}, 1),       // a troop
    };
    for (int id = 45; id <= 51; ++id) roles.push_back(RoleRow(id, id - 45, 0, {101, 0, 0, 0}));
    ASSERT_TRUE(RoleManager::Instance().InitFromText(TableText(roles)));
    ASSERT_TRUE(SkillManager::Instance().InitFromText(TableText({
        PassiveSkillRow(101, "1$10@0$100"),
        PassiveSkillRow(102, "13$7"),
        PassiveSkillRow(103, "15$20"),
        "104,光环,icon,7,0,0#0,4,一#二#三#四,0#0#0#0#0#0#0#13$99#13$99#13$99#13$99",
        PassiveSkillRow(105, "14$30"),
        PassiveSkillRow(201, "39$15"),
    })));
    ASSERT_TRUE(
        TalentManager::Instance().InitFromText(TableText({"1,天赋,描述,1,201,0", "2,天赋二,描述,1,202,0"})));
    ASSERT_TRUE(ItemManager::Instance().InitFromText(TableText({
        "38,木材,描述,0,0,0",
        "501,《闪避》,,1,2,105",
        "502,《光环》,,1,2,104",
        "601,铁剑,,3,0,0#1#0#0#",
    })));
    ASSERT_TRUE(ImportantManager::Instance().InitFromText(TableText({
        "1,0,4,0,0,0,0,0,0,0,0,0", "2,0,4,250,0,0,0,0,0,0,0,0",  // 部队生命 2.5
        "3,0,5,0,0,0,0,0,0,0,0,0", "4,0,5,150,0,0,0,0,0,0,0,0",  // 部队攻击 1.5
        "5,0,6,0,0,0,0,0,0,0,0,0", "6,0,6,50,0,0,0,0,0,0,0,0",   // 部队防御 0.5
        "7,0,7,0,0,0,0,0,0,0,0,0", "8,0,7,25,0,0,0,0,0,0,0,0",   // 部队攻速 0.25
    })));
  }

  std::shared_ptr<Role> Owned(int roleId, int level) {
    auto hero = std::make_shared<Role>(HeroManager::CreateRole(roleId));
    hero->roleLevel = level;
    S().roles.push_back(hero);
    return hero;
  }

  static std::shared_ptr<EquipItem> Gear(EquipType type, int fixValue, std::vector<Passive> passives = {}) {
    auto piece = std::make_shared<EquipItem>();
    piece->itemId = 601;
    piece->itemType = ItemType::装备;
    piece->equipType = type;
    piece->fixValue = fixValue;
    piece->randomPassives = std::move(passives);
    return piece;
  }

  // A level-10 拳掌 hero with points 2, 0, 1: growth (15, 22, 7), so 力量 17, 体魄 22, 身法 8.
  static Role Bare() {
    Role role = HeroManager::CreateRole(14);
    role.roleLevel = 10;
    role.liliang = 2;
    role.shenfa = 1;
    return role;
  }
};

TEST_F(HeroManagerTest, ANewHero) {
  const Role role = HeroManager::CreateRole(12);
  EXPECT_EQ(role.roleId, 12);
  EXPECT_EQ(role.roleLevel, 1);
  EXPECT_EQ(role.point, 1);
  EXPECT_EQ(role.experience + role.liliang + role.tipo + role.shenfa, 0);
  EXPECT_EQ(role.miji1 + role.miji2 + role.miji3 + role.miji4 + role.miji5, 0);
  EXPECT_FALSE(role.wuqi || role.fangju || role.xiezi || role.shipin1 || role.shipin2);
}

TEST_F(HeroManagerTest, GrowthFromLevelAndPoints) {
  EXPECT_EQ(HeroManager::HeroAttr(Bare()), (RoleGrowth{17, 22, 8}));
  EXPECT_EQ(HeroManager::EnemyAttr(14, 10), (RoleGrowth{15, 22, 7}));
  EXPECT_EQ(HeroManager::EnemyAttr(14, 1), (RoleGrowth{1, 2, 0}));
  EXPECT_EQ(HeroManager::EnemyAttr(99, 10), (RoleGrowth{}));
}

TEST_F(HeroManagerTest, ARoleNotOwnedKeepsItsTableSkills) {
  EXPECT_EQ(HeroManager::RoleSkillIds(12), (RoleSkillIds{201, 101, 102, 103, 104, 0}));
  EXPECT_EQ(HeroManager::GetHeroSkillIds(12), (RoleSkillIds{201, 101, 102, 103, 104, 0}));
  EXPECT_EQ(HeroManager::RoleSkillIds(99), RoleSkillIds{});
}

TEST_F(HeroManagerTest, ManualsReplaceSkillsOfAnOwnedHero) {
  auto hero = Owned(12, 70);
  hero->miji2 = 501;
  hero->miji3 = 38;    // not a manual
  hero->miji4 = 9999;  // not an item
  hero->miji5 = 502;
  EXPECT_EQ(HeroManager::RoleSkillIds(12), (RoleSkillIds{201, 101, 105, 0, 0, 104}));
}

TEST_F(HeroManagerTest, ThePlayerAnswersForEveryPlayerRole) {
  S().player->talentId = 1;
  S().player->miji1 = 501;
  S().player->miji5 = 502;
  for (int id = 45; id <= 51; ++id) {
    EXPECT_EQ(HeroManager::RoleSkillIds(id), (RoleSkillIds{201, 105, 0, 0, 0, 104})) << id;
  }
  S().player->talentId = 9;
  EXPECT_EQ(HeroManager::GetTalentSkillId(47), 0);
}

TEST_F(HeroManagerTest, TalentSkills) {
  EXPECT_EQ(HeroManager::GetTalentSkillId(12), 201);
  EXPECT_EQ(HeroManager::GetTalentSkillId(16), 0) << "talent 9 is not in the table";
  EXPECT_EQ(HeroManager::RoleSkillIds(16).talentSkillId, 0);
}

TEST_F(HeroManagerTest, SkillSlotsUnlockWithLevel) {
  auto hero = Owned(12, 1);
  struct Case {
    int level;
    RoleSkillIds ids;
  };
  const Case cases[] = {
      {9, {201, 101, 0, 0, 0, 0}},      {10, {201, 101, 102, 0, 0, 0}},   {29, {201, 101, 102, 0, 0, 0}},
      {30, {201, 101, 102, 103, 0, 0}}, {59, {201, 101, 102, 103, 0, 0}}, {60, {201, 101, 102, 103, 104, 0}},
  };
  for (const Case& c : cases) {
    hero->roleLevel = c.level;
    EXPECT_EQ(HeroManager::GetHeroSkillIds(12), c.ids) << c.level;
  }
  for (int index : {0, 1, 5, 6}) EXPECT_FALSE(HeroManager::HeroSkillIsLock(*hero, index)) << index;
  hero->roleLevel = 1;
  for (int index : {2, 3, 4}) EXPECT_TRUE(HeroManager::HeroSkillIsLock(*hero, index)) << index;
}

TEST_F(HeroManagerTest, HaloSkills) {
  EXPECT_TRUE(HeroManager::HasHaleSkill(12));
  EXPECT_TRUE(HeroManager::HasHaleSkill(16));
  EXPECT_FALSE(HeroManager::HasHaleSkill(14));
}

TEST_F(HeroManagerTest, AHeroWithNothingExtra) {
  ::RoleAttr expected;
  expected.Hp = 410;        // 22 × 5 + 300
  expected.Atk = 85;        // ceil(17 × 2.6 + 40)
  expected.Def = 34;        // 22 + 12
  expected.AtkSpeed = 102;  // 100 + ceil(8 × 0.002 × 100)
  expected.AtkInterval = 400;
  expected.AtkRange = 150;
  expected.Speed = 120;
  expected.Hit = 100;
  expected.CriticalPower = 150;
  expected.Beici = 100;
  EXPECT_EQ(HeroManager::RoleAttr(Bare()), expected);
}

TEST_F(HeroManagerTest, TroopUpgradesCountPerHeroLevel) {
  S().importantBuduiHp = 1;
  S().importantBuduiAtk = 1;
  S().importantBuduiDef = 1;
  S().importantBuduiAtkSpeed = 1;
  const ::RoleAttr attr = HeroManager::RoleAttr(Bare());
  EXPECT_EQ(attr.Hp, 435);
  EXPECT_EQ(attr.Atk, 100);
  EXPECT_EQ(attr.Def, 39);
  EXPECT_EQ(attr.AtkSpeed, 105);  // + ceil(2.5)
}

TEST_F(HeroManagerTest, PassiveTermsNearIntegerBoundaries) {
  // A level-1 hero: 力量 1, 体魄 2, 身法 0; h = 310, a = ceil(42.6), d = 14, s = 120.
  struct Case {
    const char* what;
    int roleId;
    std::vector<Passive> passives;
    int32_t RoleAttr::*field;
    int expected;
  };
  const Case cases[] = {
      {"attack percent rounds up", 14, {{P::攻击力, 58}, {P::攻击力百分比, 10}}, &RoleAttr::Atk, 112},
      {"attack percent on a round value", 14, {{P::攻击力, 57}, {P::攻击力百分比, 10}}, &RoleAttr::Atk, 110},
      {"a negative attack percent is ignored", 14, {{P::攻击力百分比, -10}}, &RoleAttr::Atk, 43},
      {"a negative hp percent lowers", 14, {{P::生命值, -205}, {P::生命上限百分比, -10}}, &RoleAttr::Hp, 95},
      {"hp percent", 14, {{P::生命上限百分比, 10}}, &RoleAttr::Hp, 341},
      {"defence percent", 14, {{P::防御力, 86}, {P::防御力百分比, 5}}, &RoleAttr::Def, 105},
      {"speed percent, whole", 14, {{P::移动速度百分比, 5}}, &RoleAttr::Speed, 126},
      {"speed percent rounds up", 14, {{P::移动速度百分比, 7}}, &RoleAttr::Speed, 129},
      {"speed percent below 1 is ignored", 14, {{P::移动速度百分比, -50}}, &RoleAttr::Speed, 120},
      {"critical into dodge",
       14,
       {{P::暴击, 25}, {P::闪避, 30}, {P::暴击转换闪避, 10}},
       &RoleAttr::Dodge,
       33},
      {"dodge into critical",
       14,
       {{P::暴击, 25}, {P::闪避, 30}, {P::闪避转换暴击, 50}},
       &RoleAttr::Critical,
       40},
      {"interval",
       14,
       {{P::攻击间隔, 1}, {P::攻击间隔百分比, -20}, {P::拳掌攻击间隔提高, -10}},
       &RoleAttr::AtkInterval,
       350},
      {"a 剑 hero's interval",
       15,
       {{P::攻击间隔百分比, -20}, {P::剑术攻击间隔提高, -10}},
       &RoleAttr::AtkInterval,
       350},
      {"another family's interval passive", 15, {{P::拳掌攻击间隔提高, -10}}, &RoleAttr::AtkInterval, 500},
      {"an interval cut to nothing", 14, {{P::攻击间隔百分比, -100}}, &RoleAttr::AtkInterval, 0},
      {"an interval cut below nothing", 14, {{P::攻击间隔百分比, -150}}, &RoleAttr::AtkInterval, 0},
      {"attack speed with the family's term",
       14,
       {{P::攻击速度, 5}, {P::拳掌攻速提高, 7}, {P::剑术攻速提高, 9}},
       &RoleAttr::AtkSpeed,
       112},
      {"strength from passives", 14, {{P::力量, 10}}, &RoleAttr::Atk, 69},
      {"strength shown alone", 14, {{P::力量, 10}}, &RoleAttr::Liliang, 10},
      {"constitution shown alone", 14, {{P::体魄, 4}}, &RoleAttr::Tipo, 4},
      {"hit", 14, {{P::命中, 7}}, &RoleAttr::Hit, 107},
      {"base hit", 14, {{P::命中, 7}}, &RoleAttr::BaseHit, 7},
      {"back stab", 14, {{P::背刺, 15}}, &RoleAttr::Beici, 115},
      {"critical power", 14, {{P::暴击伤害, 50}}, &RoleAttr::CriticalPower, 200},
      {"range", 14, {{P::攻击范围, 30}}, &RoleAttr::AtkRange, 180},
      {"stacked extremes do not wrap",
       14,
       {{P::吸血, INT_MAX}, {P::吸血, INT_MAX}},
       &RoleAttr::Xixue,
       INT_MAX},
      {"counter", 14, {{P::反击, 3}}, &RoleAttr::Fanji, 3},
      {"recover percent", 14, {{P::生命恢复百分比, 2}}, &RoleAttr::HpRecoverPre, 2},
      {"splash", 14, {{P::溅射, 4}}, &RoleAttr::Jianshe, 4},
  };
  for (const Case& c : cases) {
    Role role = HeroManager::CreateRole(c.roleId);
    role.shipin1 = Gear(EquipType::饰品, 0, c.passives);
    EXPECT_EQ(HeroManager::RoleAttr(role).*c.field, c.expected) << c.what;
  }
}

TEST_F(HeroManagerTest, GearCountsOnlyInItsOwnSlot) {
  Role role = HeroManager::CreateRole(14);
  const int bare = HeroManager::RoleAttr(role).Def;
  role.wuqi = Gear(EquipType::防具, 50);
  EXPECT_EQ(HeroManager::RoleAttr(role).Def, bare) << "armour in the weapon slot";
  role.fangju = Gear(EquipType::防具, 50);
  EXPECT_EQ(HeroManager::RoleAttr(role).Def, bare + 50);
}

TEST_F(HeroManagerTest, GearMainValueSocketsAndInscription) {
  Role role = HeroManager::CreateRole(14);
  const ::RoleAttr bare = HeroManager::RoleAttr(role);
  role.wuqi = Gear(EquipType::武器, 40);
  role.wuqi->qianghuaLevel = 3;
  role.wuqi->slotDatas = {SlotData{301, Passive{P::暴击, 4}}, SlotData{}, SlotData{302, std::nullopt}};
  role.wuqi->identifyPassive = Passive{P::闪避, 6};
  role.xiezi = Gear(EquipType::鞋子, 9);
  role.shipin2 = Gear(EquipType::饰品, 20);
  const ::RoleAttr attr = HeroManager::RoleAttr(role);
  EXPECT_EQ(attr.Atk, bare.Atk + ItemManager::QianghuaValue(40, 3));
  EXPECT_EQ(attr.Critical, 4);
  EXPECT_EQ(attr.Dodge, 6);
  EXPECT_EQ(attr.Speed, bare.Speed + 9);
  EXPECT_EQ(attr.Hp, bare.Hp + 20);
}

TEST_F(HeroManagerTest, PassiveSkillsCountOnlyWhenUnlocked) {
  auto hero = Owned(12, 9);
  ::RoleAttr attr = HeroManager::RoleAttr(*hero);
  EXPECT_EQ(attr.BaseHit, 0) << "skill 2 is locked";
  EXPECT_EQ(attr.Beici, 115) << "the talent's passive";
  hero->roleLevel = 30;
  attr = HeroManager::RoleAttr(*hero);
  EXPECT_EQ(attr.BaseHit, 7);
  EXPECT_EQ(attr.Critical, 20);
  hero->roleLevel = 60;
  EXPECT_EQ(HeroManager::RoleAttr(*hero).BaseHit, 7) << "a halo's passives are not the hero's own";
}

TEST_F(HeroManagerTest, APassiveSkillAddsItsLevelOneParameters) {
  auto hero = Owned(12, 1);
  Role bare = HeroManager::CreateRole(15);  // the same row values, no skills
  EXPECT_EQ(HeroManager::RoleAttr(*hero).Hp, HeroManager::RoleAttr(bare).Hp + 100);
}

TEST_F(HeroManagerTest, BaseAttributesFromTheRowAndLevelAlone) {
  S().importantBuduiAtk = 1;
  ::RoleAttr expected;
  expected.Hp = 410;
  expected.Atk = 79;
  expected.Def = 34;
  expected.AtkSpeed = 102;
  expected.AtkInterval = 39;  // floor((0.4 - 7 × 0.0007) × 100)
  expected.AtkRange = 150;
  expected.Speed = 120;
  EXPECT_EQ(HeroManager::BaseRoleAttr(14, 10), expected);
  const ::RoleAttr levelZero = HeroManager::BaseRoleAttr(15, 0);
  EXPECT_EQ(levelZero.AtkInterval, 50);
  EXPECT_EQ(levelZero.AtkSpeed, 100);
  EXPECT_EQ(levelZero.Hp, 300);
  EXPECT_EQ(HeroManager::BaseRoleAttr(99, 10), ::RoleAttr{});
  EXPECT_EQ(HeroManager::RoleAttr(HeroManager::CreateRole(99)), ::RoleAttr{}) << "a role the table lacks";
}

}  // namespace
