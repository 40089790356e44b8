#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "player/HeroManager.h"

namespace {

class GameManagerRosterTest : public PlayerTest {
 protected:
  std::shared_ptr<Role> Hero(int roleId, int level = 1) {
    auto hero = std::make_shared<Role>(HeroManager::CreateRole(roleId));
    hero->roleLevel = level;
    S().roles.push_back(hero);
    return hero;
  }
  static std::vector<int> Ids(const std::vector<std::shared_ptr<Role>>& roles) {
    std::vector<int> ids;
    for (const auto& role : roles) ids.push_back(role->roleId);
    return ids;
  }
  static std::shared_ptr<EquipItem> Weapon(ItemLevel quality) {
    auto piece = std::make_shared<EquipItem>();
    piece->itemId = 101;
    piece->itemType = ItemType::装备;
    piece->itemLevel = quality;
    return piece;
  }
};

TEST_F(GameManagerRosterTest, HeroListsInTheirThreeOrders) {
  Game().SetPlayerRoleId(AtkType::刀);
  Hero(3, 20);
  Hero(12, 5);
  Hero(5, 20);
  S().battleRoleIds = {47, 0, 12, 0, 0};
  S().player->roleLevel = 10;
  EXPECT_EQ(Ids(Game().RoleList(EquipWindowSortType::默认排序)), (std::vector<int>{47, 3, 12, 5}));
  EXPECT_EQ(Ids(Game().RoleList(EquipWindowSortType::阵容优先)), (std::vector<int>{47, 12, 3, 5}));
  EXPECT_EQ(Ids(Game().RoleList(EquipWindowSortType::等级优先)), (std::vector<int>{3, 5, 47, 12}));
}

TEST_F(GameManagerRosterTest, StepsThroughTheListWrappingAround) {
  auto a = Hero(3);
  auto b = Hero(12);
  const Role* player = S().player.get();
  EXPECT_EQ(Game().NextRole(player), a);
  EXPECT_EQ(Game().NextRole(b.get()).get(), player);
  EXPECT_EQ(Game().PreRole(player), b);
  EXPECT_EQ(Game().PreRole(a.get()).get(), player);
  S().setting.equipWindowSortType = EquipWindowSortType::等级优先;
  b->roleLevel = 50;
  EXPECT_EQ(Game().NextRole(b.get()).get(), player) << "the order of the saved sort choice";
}

TEST_F(GameManagerRosterTest, ThePlayerAnswersEveryPlayerRoleId) {
  auto hero = Hero(12);
  for (int id = 45; id <= 51; ++id) EXPECT_EQ(Game().GetRole(id), S().player) << id;
  EXPECT_EQ(Game().GetRole(12), hero);
  EXPECT_EQ(Game().GetRole(13), nullptr);
  EXPECT_FALSE(Game().HaveXiake(45)) << "the player is not a recruited hero";
  EXPECT_TRUE(Game().HaveXiake(12));
  EXPECT_TRUE(GameManager::IsPlayer(45));
  EXPECT_TRUE(GameManager::IsPlayer(51));
  EXPECT_FALSE(GameManager::IsPlayer(44));
  EXPECT_FALSE(GameManager::IsPlayer(52));
}

TEST_F(GameManagerRosterTest, ANewHeroJoinsTheFirstFreeFormationSlot) {
  Game().AddXiake(12);
  ASSERT_EQ(S().roles.size(), 1u);
  const Role& hero = *S().roles[0];
  EXPECT_EQ(hero.roleId, 12);
  EXPECT_EQ(hero.roleLevel, 1);
  EXPECT_EQ(hero.point, 1);
  EXPECT_EQ(hero.experience, 0);
  EXPECT_EQ(hero.wuqi, nullptr);
  EXPECT_EQ(S().battleRoleIds, (std::array<int32_t, 5>{45, 12, 0, 0, 0}));
}

TEST_F(GameManagerRosterTest, AddingAHeroTwiceOrATroopChangesNothing) {
  Game().AddXiake(12);
  Game().AddXiake(12);
  Game().AddXiake(21);
  EXPECT_EQ(S().roles.size(), 1u);
  EXPECT_EQ(S().battleRoleIds, (std::array<int32_t, 5>{45, 12, 0, 0, 0}));
}

TEST_F(GameManagerRosterTest, WithAFullFormationANewHeroJoinsTheRosterOnly) {
  S().battleRoleIds = {45, 1, 2, 3, 4};
  Game().AddXiake(12);
  EXPECT_TRUE(Game().HaveXiake(12));
  EXPECT_EQ(S().battleRoleIds, (std::array<int32_t, 5>{45, 1, 2, 3, 4}));
}

TEST_F(GameManagerRosterTest, ChangingWeaponFamilyMovesThePlayerInTheFormation) {
  S().battleRoleIds = {12, 45, 0, 0, 0};
  Game().SetPlayerRoleId(AtkType::医术);
  EXPECT_EQ(S().player->roleId, 51);
  EXPECT_EQ(S().battleRoleIds, (std::array<int32_t, 5>{12, 51, 0, 0, 0}));
  S().battleRoleIds = {12, 0, 0, 0, 0};
  Game().SetPlayerRoleId(AtkType::剑);
  EXPECT_EQ(S().player->roleId, 46);
  EXPECT_EQ(S().battleRoleIds, (std::array<int32_t, 5>{12, 0, 0, 0, 0}));
}

TEST_F(GameManagerRosterTest, OneLevelPerExperienceGain) {
  ReplaceTables();
  ASSERT_TRUE(ExperienceManager::Instance().InitFromText(TableText({"1,0#10#20#100#200"})));
  struct Case {
    int level;
    int held;
    int gained;
    int expectedLevel;
    int expectedExperience;
    int expectedPoints;
  };
  const Case cases[] = {
      {3, 90, 250, 4, 240, 2},  // the surplus stays even though it covers the next level
      {3, 90, 5, 3, 95, 1},     // not enough
      {3, 90, 10, 4, 0, 2},     // exactly enough
      {4, 0, 500, 4, 0, 1},     // at the top level nothing is gained
      {1, 0, INT_MAX, 2, INT_MAX - 10, 2},
  };
  for (const Case& c : cases) {
    Role role = HeroManager::CreateRole(12);
    role.roleLevel = c.level;
    role.experience = c.held;
    Game().GetExperienceLevel(role, c.gained);
    EXPECT_EQ(role.roleLevel, c.expectedLevel) << c.level << "+" << c.gained;
    EXPECT_EQ(role.experience, c.expectedExperience) << c.level << "+" << c.gained;
    EXPECT_EQ(role.point, c.expectedPoints) << c.level << "+" << c.gained;
  }
}

TEST_F(GameManagerRosterTest, LevelUpAndPointReset) {
  Role role = HeroManager::CreateRole(12);
  role.roleLevel = 6;
  role.liliang = 2;
  role.tipo = 3;
  role.shenfa = 1;
  role.point = 0;
  GameManager::LevelUp(role);
  EXPECT_EQ(role.roleLevel, 7);
  EXPECT_EQ(role.point, 1);
  GameManager::ResetPoint(role);
  EXPECT_EQ(role.point, 7);
  EXPECT_EQ(role.liliang + role.tipo + role.shenfa, 0);
}

TEST_F(GameManagerRosterTest, WornPiecesInSlotOrderPlayerFirst) {
  auto hero = Hero(12);
  auto a = Weapon(ItemLevel::普通);
  auto b = Weapon(ItemLevel::普通);
  auto c = Weapon(ItemLevel::普通);
  S().player->xiezi = a;
  S().player->shipin2 = b;
  hero->wuqi = c;
  EXPECT_EQ(Game().HeroEquipItems(), (std::vector<std::shared_ptr<EquipItem>>{a, b, c}));
}

TEST_F(GameManagerRosterTest, WeaponQualityBonus) {
  auto hero = Hero(12);
  hero->wuqi = Weapon(ItemLevel::珍贵);
  S().player->wuqi = Weapon(ItemLevel::普通);
  EXPECT_EQ(Game().WuqiItemLevelPre(12), 20);
  EXPECT_EQ(Game().WuqiItemLevelPre(47), 5);
  EXPECT_EQ(Game().WuqiItemLevelPre(13), 0) << "not owned";
  hero->wuqi = nullptr;
  EXPECT_EQ(Game().WuqiItemLevelPre(12), 0) << "no weapon";
}

TEST_F(GameManagerRosterTest, FormationMoves) {
  struct Case {
    std::array<int32_t, 5> before;
    int slot;
    int roleId;
    std::array<int32_t, 5> after;
  };
  const Case cases[] = {
      {{12, 45, 0, 0, 0}, 2, 12, {0, 45, 12, 0, 0}}, {{12, 45, 12, 0, 0}, 4, 12, {0, 45, 0, 0, 12}},
      {{45, 0, 12, 0, 0}, 2, 0, {45, 0, 0, 0, 0}},   {{45, 3, 0, 0, 0}, 1, 12, {45, 12, 0, 0, 0}},
      {{45, 0, 0, 0, 0}, 5, 12, {45, 0, 0, 0, 0}},   {{45, 0, 0, 0, 0}, -1, 12, {45, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    S().battleRoleIds = c.before;
    Game().SetZhenrong(c.slot, c.roleId);
    EXPECT_EQ(S().battleRoleIds, c.after) << "slot " << c.slot << " takes " << c.roleId;
  }
  EXPECT_TRUE(Game().InZhenrong(45));
  EXPECT_FALSE(Game().InZhenrong(12));
}

TEST_F(GameManagerRosterTest, TroopsAreAddedOnceAndNeverAsHeroes) {
  EXPECT_EQ(Game().BuduiLevel(22), 0);
  Game().AddBudui(22);
  Game().AddBudui(22);
  Game().AddBudui(12);
  ASSERT_EQ(S().buduis.size(), 2u);
  EXPECT_EQ(*S().buduis[1], (Budui{22, 1, true}));
  EXPECT_TRUE(Game().HaveBudui(22));
  EXPECT_FALSE(Game().HaveBudui(12));
  Game().SwitchAutoBudui(Budui{22, 0, true});
  EXPECT_FALSE(S().buduis[1]->autoZhaomu);
  Game().SwitchAutoBudui(Budui{23, 0, true});
  EXPECT_EQ(S().buduis.size(), 2u);
}

TEST_F(GameManagerRosterTest, TrainingPaysItemsAndMoney) {
  Game().AddBudui(22);
  S().buduis[1]->lv = 11;
  S().jinqian = 1000;
  Game().AddItem(35, 5);
  Game().BuduiLevelUp(22);
  EXPECT_EQ(Game().BuduiLevel(22), 12);
  EXPECT_EQ(Game().ItemCount(35), 4);
  EXPECT_EQ(S().jinqian, 1000 - 11 * 20);
  // Below level 11 no item is asked.
  S().buduis[1]->lv = 3;
  Game().BuduiLevelUp(22);
  EXPECT_EQ(Game().ItemCount(35), 4);
  EXPECT_EQ(Game().BuduiLevel(22), 4);
}

TEST_F(GameManagerRosterTest, TrainingATroopNotOwnedDoesNothing) {
  Game().BuduiLevelUp(23);
  EXPECT_EQ(Game().BuduiLevel(23), 0);
  EXPECT_EQ(S().jinqian, 100);
}

TEST_F(GameManagerRosterTest, BuildingsUnlockedThenBuilt) {
  Game().AddUnlockBuildId(3);
  Game().AddUnlockBuildId(1);
  Game().AddUnlockBuildId(3);
  EXPECT_EQ(S().unlockBuildIds, (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(Game().UnlockBuild(1));
  EXPECT_FALSE(Game().UnlockBuild(2));
  S().jinqian = 600;
  Game().Build(1);
  EXPECT_EQ(S().jinqian, 100);
  EXPECT_TRUE(Game().IsBuilt(1));
  EXPECT_TRUE(Game().HaveBudui(22));
  EXPECT_EQ(Game().BuildIds(), std::vector<int>{3});
  EXPECT_EQ(Game().GetUnBuiltIds(), std::vector<int>{3});
  EXPECT_EQ(feedback_.prompts, std::vector<std::string>{"弓箭营 扩建成功"});
}

TEST_F(GameManagerRosterTest, BuildingWithTooLittleMoneyChangesNothing) {
  S().jinqian = 499;
  Game().Build(1);
  EXPECT_EQ(S().jinqian, 499);
  EXPECT_FALSE(Game().IsBuilt(1));
  EXPECT_FALSE(Game().HaveBudui(22));
  EXPECT_EQ(feedback_.prompts, std::vector<std::string>{"金钱不足"});
}

TEST_F(GameManagerRosterTest, BuildingTwiceChargesOnce) {
  S().jinqian = 5000;
  Game().Build(1);
  Game().Build(1);
  EXPECT_EQ(S().jinqian, 4500);
  EXPECT_EQ(S().builtIds, std::vector<int32_t>{1});
}

TEST_F(GameManagerRosterTest, ABuildingAddsItsTroopEvenWhenOneIsOwned) {
  Game().AddBudui(22);
  Game().Built(1);
  EXPECT_EQ(S().buduis.size(), 3u);
}

TEST_F(GameManagerRosterTest, ExchangesDefaultsThenUnlockedInOrder) {
  Game().AddDuihuanId(35);
  Game().AddDuihuanId(1);
  Game().AddDuihuanId(32);
  Game().AddDuihuanId(35);
  EXPECT_EQ(S().unlockDuihuanIds, (std::vector<int32_t>{35, 1, 32}));
  EXPECT_EQ(Game().DuihuanIds(DuihuanType::物品), (std::vector<int>{31, 32, 33, 35, 32}));
  EXPECT_EQ(Game().DuihuanIds(DuihuanType::侠客), std::vector<int>{1});
}

TEST_F(GameManagerRosterTest, RecruitingOffersWhatIsNotYetOwned) {
  for (int id : {1, 2, 21, 22, 31}) Game().AddDuihuanId(id);
  Hero(4);                     // exchange 2's hero is owned
  Game().AddUnlockBuildId(7);  // exchange 21's building is unlocked but not built
  EXPECT_EQ(Game().XunfaDuihuanIds(), (std::vector<int>{1, 22}));
  Game().AddBudui(27);  // exchange 22's troop is owned
  EXPECT_EQ(Game().XunfaDuihuanIds(), std::vector<int>{1});
}

TEST_F(GameManagerRosterTest, SkillIdsOfAHero) {
  auto hero = Hero(12, 70);
  const RoleData* data = RoleManager::Instance().RoleData(12);
  EXPECT_EQ(Game().GetSkillIds(*hero),
            (std::array<int, 5>{data->skill1, data->skill2, data->skill3, data->skill4, 0}));
}

}  // namespace
