#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "ShippedTables.h"
#include "data/DuihuanManager.h"
#include "foundation/UnityUtils.h"

namespace {

TEST(DuihuanTable, RowsAndDefaults) {
  DuihuanManager duihuans;
  ASSERT_TRUE(duihuans.InitFromText(Table({"9,1,63,0,0,500,5,1", "2,0,46,68,2,1000,0,1", "4,1,64,63,3,0,0,0",
                                           "5,1,65,0,0,100,0,2", "1,1,66,0,0,100,0,1"})));
  const DuihuanData* row = duihuans.GetDuihuanData(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->duihuanType, DuihuanType::侠客);
  EXPECT_EQ(row->createId, 46);
  EXPECT_EQ(row->itemId, 68);
  EXPECT_EQ(row->itemCount, 2);
  EXPECT_EQ(row->jinqian, 1000);
  EXPECT_EQ(row->yuanbao, 0);
  EXPECT_TRUE(row->isDefault);
  EXPECT_EQ(duihuans.CreateId(4), 64);
  // Table order; a flag of 2 is not "default".
  EXPECT_EQ(duihuans.DefaultDuihuanIds(DuihuanType::物品), (std::vector<int>{9, 1}));
  EXPECT_EQ(duihuans.DefaultDuihuanIds(DuihuanType::侠客), (std::vector<int>{2}));
  EXPECT_TRUE(duihuans.DefaultDuihuanIds(DuihuanType::部队).empty());
}

TEST(DuihuanTable, UnknownIdsAnswerEmpty) {
  DuihuanManager duihuans;
  ASSERT_TRUE(duihuans.InitFromText(Table({"9,1,63,0,0,500,5,1"})));
  EXPECT_EQ(duihuans.GetDuihuanData(8), nullptr);
  EXPECT_EQ(duihuans.CreateId(8), 0);
}

TEST(DuihuanTable, MalformedRowsStopLoading) {
  struct Case {
    std::string row;
    std::string where;
  };
  const Case cases[] = {
      {"8,1,63,0,0,500,5,yes", "table Duihuan, line 3, cell 7"},
      {"8,1,63,0,0,500,5", "table Duihuan, line 3"},
      {"9,1,63,0,0,500,5,1", "table Duihuan, line 3, cell 0: repeated id 9"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    DuihuanManager duihuans;
    EXPECT_FALSE(duihuans.InitFromText(Table({"9,1,63,0,0,500,5,1", c.row}))) << c.row;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_EQ(duihuans.GetDuihuanData(9), nullptr);
  }
}

}  // namespace

namespace {

class ShippedDuihuans : public ShippedTables {};

TEST_F(ShippedDuihuans, EveryExchangeGivesAndTakesExistingThings) {
  const ItemManager& items = ItemManager::Instance();
  for (const auto& row : UnityUtils::LoadCsv("Duihuan")) {
    int duihuanId = ParseCsvInt(row.at(0)).value_or(-1);
    SCOPED_TRACE("exchange " + std::to_string(duihuanId));
    const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(duihuanId);
    ASSERT_NE(duihuan, nullptr);
    if (duihuan->itemId > 0) {
      EXPECT_TRUE(items.HasItem(duihuan->itemId)) << "paid item " << duihuan->itemId;
      EXPECT_GT(duihuan->itemCount, 0);
    }
    switch (duihuan->duihuanType) {
      case DuihuanType::侠客: {
        const RoleData* hero = RoleManager::Instance().RoleData(duihuan->createId);
        ASSERT_NE(hero, nullptr) << "hero " << duihuan->createId;
        EXPECT_EQ(hero->roleType, RoleType::侠客);
        break;
      }
      case DuihuanType::物品:
        EXPECT_TRUE(items.HasItem(duihuan->createId)) << "item " << duihuan->createId;
        break;
      case DuihuanType::秘籍:
        EXPECT_GT(items.MijiToSkillId(duihuan->createId), 0) << "manual " << duihuan->createId;
        break;
      case DuihuanType::部队:
        EXPECT_NE(BuildManager::Instance().GetBuildData(duihuan->createId), nullptr)
            << "building " << duihuan->createId;
        break;
      default:
        ADD_FAILURE() << "exchange type " << static_cast<int>(duihuan->duihuanType);
    }
  }
}

}  // namespace
