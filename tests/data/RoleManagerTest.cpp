#include <gtest/gtest.h>

#include <array>
#include <string>

#include "DataTestSupport.h"
#include "data/EnumNames.h"
#include "data/RoleManager.h"

namespace {

// A Role row with every cell filled; cells can be replaced one by one.
struct RoleRow {
  std::array<std::string, 30> cells = {"1",   "张三", "0",  "zhangsan", "ZhangSan", "2",   "7",   "1",
                                       "5",   "300",  "40", "12",       "0",        "150", "120", "0",
                                       "0",   "55",   "9",  "150",      "225",      "75",  "101", "0",
                                       "101", "0",    "90", "10",       "5",        "3"};
  RoleRow& Set(size_t cell, std::string value) {
    cells[cell] = std::move(value);
    return *this;
  }
  std::string Text() const {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + cells[i];
    return text;
  }
};

TEST(RoleManager, RowToRecord) {
  RoleManager roles;
  ASSERT_TRUE(roles.InitFromText(Table({RoleRow().Text()})));
  const RoleData* role = roles.RoleData(1);
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->roleName, "张三");
  EXPECT_EQ(role->gender, Gender::男);
  EXPECT_EQ(role->roleIcon, "Textures/Role/zhangsan");
  EXPECT_EQ(role->rolePrefab, "ZhangSan");
  EXPECT_EQ(role->menpaiId, 2);
  EXPECT_EQ(role->talentId, 7);
  EXPECT_EQ(role->atkType, AtkType::剑);
  EXPECT_EQ(role->damageFrame, 5);
  EXPECT_EQ(role->hp, 300);
  EXPECT_EQ(role->atk, 40);
  EXPECT_EQ(role->def, 12);
  EXPECT_EQ(role->atkRange, 150);
  EXPECT_EQ(role->speed, 120);
  EXPECT_EQ(role->throwId, 0);
  EXPECT_EQ(role->roleType, RoleType::侠客);
  EXPECT_EQ(role->zhaomuJinqian, 55);
  EXPECT_EQ(role->xunlianItemId, 9);
  EXPECT_FLOAT_EQ(role->liliangUp, 1.5f);
  EXPECT_FLOAT_EQ(role->tipoUp, 2.25f);
  EXPECT_FLOAT_EQ(role->shenfaUp, 0.75f);
  EXPECT_EQ(role->skill1, 101);
  EXPECT_EQ(role->skill2, 0);
  EXPECT_EQ(role->skill3, 101);
  EXPECT_EQ(role->skill4, 0);
  EXPECT_EQ(role->hit, 90);
  EXPECT_EQ(role->dodge, 10);
  EXPECT_EQ(role->circle, 5);
  EXPECT_EQ(role->circleDef, 3);
}

TEST(RoleManager, CellsBeyondTheThirtiethAndUnknownEnumValuesAreKept) {
  RoleManager roles;
  ASSERT_TRUE(roles.InitFromText(Table({RoleRow().Set(7, "9").Text() + ",extra,cells"})));
  EXPECT_EQ(static_cast<int>(roles.AtkType(1)), 9);
}

struct BadRole {
  std::string row;
  std::string where;
};

TEST(RoleManager, MalformedRowsStopLoading) {
  const BadRole cases[] = {
      {RoleRow().Set(9, "").Text(), "table Role, line 2, cell 9"},
      {RoleRow().Set(12, "x").Text(), "table Role, line 2, cell 12"},
      {RoleRow().Set(19, "1.5").Text(), "table Role, line 2, cell 19"},
      {RoleRow().Text().substr(0, RoleRow().Text().rfind(',')), "table Role, line 2: the row has 29 cells"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    RoleManager roles;
    EXPECT_FALSE(roles.InitFromText(Table({c.row})));
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_EQ(roles.RoleData(1), nullptr);
  }
}

TEST(RoleManager, RepeatedIdStopsLoadingAndKeepsNothing) {
  LogCapture log;
  RoleManager roles;
  ASSERT_TRUE(roles.InitFromText(Table({RoleRow().Text()})));
  EXPECT_FALSE(roles.InitFromText(Table({RoleRow().Set(0, "2").Text(), RoleRow().Set(0, "2").Text()})));
  EXPECT_NE(log.Joined().find("table Role, line 3, cell 0: repeated id 2"), std::string::npos)
      << log.Joined();
  EXPECT_EQ(roles.RoleData(1), nullptr);
  EXPECT_EQ(roles.RoleData(2), nullptr);
}

TEST(RoleManager, UnknownIdsAnswerEmpty) {
  RoleManager roles;
  ASSERT_TRUE(roles.InitFromText(Table({RoleRow().Text()})));
  EXPECT_EQ(roles.RoleData(99), nullptr);
  EXPECT_EQ(roles.RoleName(99), "");
  EXPECT_EQ(roles.RoleSprite(99), "");
  EXPECT_EQ(roles.PrefabName(99), "");
  EXPECT_EQ(EnumName(roles.AtkType(99)), "");
  EXPECT_EQ(RoleManager::AtkInterval(roles.AtkType(99)), 10);
  EXPECT_EQ(EnumName(roles.Gender(99)), "");
  EXPECT_EQ(roles.MenpaiId(99), 0);
  EXPECT_FALSE(roles.IsXiake(99));
  EXPECT_FALSE(roles.IsYeshou(99));
  EXPECT_EQ(roles.ZhaomuJinqian(99, 3), 0);
  EXPECT_TRUE(roles.AttrUp(99).empty());
}

TEST(RoleManager, KindAndSectQueries) {
  RoleManager roles;
  ASSERT_TRUE(
      roles.InitFromText(Table({RoleRow().Text(), RoleRow().Set(0, "2").Set(5, "31").Set(16, "1").Text()})));
  EXPECT_TRUE(roles.IsXiake(1));
  EXPECT_FALSE(roles.IsXiake(2));
  EXPECT_FALSE(roles.IsYeshou(1));
  EXPECT_TRUE(roles.IsYeshou(2));
  EXPECT_EQ(roles.AttrUp(1), (std::vector<float>{1.5f, 2.25f, 0.75f}));
}

TEST(RoleManager, ZhaomuJinqianGrowsATenthPerLevel) {
  RoleManager roles;
  ASSERT_TRUE(roles.InitFromText(Table({RoleRow().Text()})));
  EXPECT_EQ(roles.ZhaomuJinqian(1, 0), 55);
  EXPECT_EQ(roles.ZhaomuJinqian(1, 1), 60);
  EXPECT_EQ(roles.ZhaomuJinqian(1, 10), 110);
}

TEST(RoleManager, AtkIntervalByFamily) {
  const int expected[] = {4, 5, 6, 8, 20, 4, 15};
  for (int family = 0; family < 7; ++family) {
    EXPECT_EQ(RoleManager::AtkInterval(static_cast<AtkType>(family)), expected[family]) << family;
  }
  EXPECT_EQ(RoleManager::AtkInterval(static_cast<AtkType>(7)), 10);
  EXPECT_EQ(RoleManager::AtkInterval(static_cast<AtkType>(-1)), 10);
}

TEST(RoleManager, SkillOwnersInTableOrder) {
  RoleManager roles;
  ASSERT_TRUE(
      roles.InitFromText(Table({RoleRow().Set(0, "5").Text(),
                                RoleRow().Set(0, "3").Set(22, "0").Set(24, "0").Set(25, "101").Text()})));
  // Role 5 names skill 101 in slots 1 and 3, role 3 in slot 4.
  EXPECT_EQ(roles.FromRoleIds(101), (std::vector<int>{5, 5, 3}));
  EXPECT_TRUE(roles.FromRoleId(101, 3));
  EXPECT_TRUE(roles.FromRoleIds(202).empty());
  EXPECT_FALSE(roles.FromRoleId(202, 5));
  EXPECT_TRUE(roles.FromRoleIds(0).empty());
}

}  // namespace
