#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/JianghuManager.h"

namespace {

TEST(JianghuTable, RowsInTableOrder) {
  JianghuManager jianghus;
  ASSERT_TRUE(jianghus.InitFromText(Table({"5,华山,5,论剑之地,105", "2,少林,10,,102", "9,武当,1,,109"})));
  EXPECT_EQ(jianghus.JianghuIds(), (std::vector<int>{5, 2, 9}));
  const JianghuData* huashan = jianghus.GetJianghuData(5);
  ASSERT_NE(huashan, nullptr);
  EXPECT_EQ(huashan->jianghuName, "华山");
  EXPECT_EQ(huashan->level, 5);
  EXPECT_EQ(huashan->jianghuDesc, "论剑之地");
  EXPECT_EQ(huashan->dungeonId, 105);
  EXPECT_EQ(jianghus.JianghuName(2), "少林");
  EXPECT_EQ(jianghus.DungeonId(9), 109);
  EXPECT_TRUE(jianghus.IsLock(5, 4));
  EXPECT_FALSE(jianghus.IsLock(5, 5));
}

TEST(JianghuTable, UnknownIdsAnswerEmpty) {
  JianghuManager jianghus;
  ASSERT_TRUE(jianghus.InitFromText(Table({"5,华山,5,,105"})));
  EXPECT_EQ(jianghus.GetJianghuData(6), nullptr);
  EXPECT_EQ(jianghus.JianghuName(6), "");
  EXPECT_EQ(jianghus.DungeonId(6), 0);
  EXPECT_FALSE(jianghus.IsLock(6, 0));
}

TEST(JianghuTable, MalformedRowsStopLoading) {
  struct Case {
    std::string row;
    std::string where;
  };
  const Case cases[] = {
      {"6,少林,x,,102", "table Jianghu, line 3, cell 2"},
      {"6,少林,1,,", "table Jianghu, line 3, cell 4"},
      {"6,少林,1,", "table Jianghu, line 3"},
      {"5,少林,1,,102", "table Jianghu, line 3, cell 0: repeated id 5"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    JianghuManager jianghus;
    EXPECT_FALSE(jianghus.InitFromText(Table({"5,华山,5,,105", c.row}))) << c.row;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_TRUE(jianghus.JianghuIds().empty());
  }
}

}  // namespace
