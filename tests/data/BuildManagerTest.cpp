#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "ShippedTables.h"
#include "data/BuildManager.h"
#include "foundation/UnityUtils.h"

namespace {

TEST(BuildTable, RowsAndRoleLookups) {
  BuildManager builds;
  ASSERT_TRUE(
      builds.InitFromText(Table({"3,校场,21,500,10,30", "1,箭楼,22,800,0,40", "2,新校场,21,900,0,50"})));
  const BuildData* build = builds.GetBuildData(3);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->buildName, "校场");
  EXPECT_EQ(build->roleId, 21);
  EXPECT_EQ(build->jinqian, 500);
  EXPECT_EQ(build->yuanbao, 10);
  EXPECT_EQ(build->zhaomuJinqian, 30);
  EXPECT_EQ(builds.BuildToRoleId(1), 22);
  EXPECT_EQ(builds.BuildName(1), "箭楼");
  EXPECT_EQ(builds.BuildPrice(2), 900);
  // Two buildings provide troop 21: the first in table order names it.
  EXPECT_EQ(builds.RoleToBuildId(21), 3);
  EXPECT_EQ(builds.RoleToBuildId(22), 1);
}

TEST(BuildTable, UnknownIdsAnswerEmpty) {
  BuildManager builds;
  ASSERT_TRUE(builds.InitFromText(Table({"3,校场,21,500,10,30"})));
  EXPECT_EQ(builds.GetBuildData(4), nullptr);
  EXPECT_EQ(builds.BuildToRoleId(4), 0);
  EXPECT_EQ(builds.RoleToBuildId(23), 0);
  EXPECT_EQ(builds.BuildName(4), "");
  EXPECT_EQ(builds.BuildPrice(4), 0);
}

TEST(BuildTable, MalformedRowsStopLoading) {
  struct Case {
    std::string row;
    std::string where;
  };
  const Case cases[] = {
      {"4,箭楼,x,800,0,40", "table Build, line 3, cell 2"},
      {"4,箭楼,22,800,0", "table Build, line 3"},
      {"3,箭楼,22,800,0,40", "table Build, line 3, cell 0: repeated id 3"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    BuildManager builds;
    EXPECT_FALSE(builds.InitFromText(Table({"3,校场,21,500,10,30", c.row}))) << c.row;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_EQ(builds.RoleToBuildId(21), 0);
  }
}

}  // namespace

namespace {

class ShippedBuilds : public ShippedTables {};

TEST_F(ShippedBuilds, EveryBuildingProvidesATroop) {
  for (const auto& row : UnityUtils::LoadCsv("Build")) {
    int buildId = ParseCsvInt(row.at(0)).value_or(-1);
    const RoleData* troop = RoleManager::Instance().RoleData(BuildManager::Instance().BuildToRoleId(buildId));
    ASSERT_NE(troop, nullptr) << "building " << buildId;
    EXPECT_EQ(troop->roleType, RoleType::部队) << "building " << buildId;
    EXPECT_EQ(BuildManager::Instance().RoleToBuildId(troop->roleId), buildId) << "one building per troop";
  }
}

}  // namespace
