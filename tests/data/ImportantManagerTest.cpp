#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "DataTestSupport.h"
#include "ShippedTables.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/LevelManager.h"
#include "data/PlayerHoldings.h"

namespace {

// Id, unlock level, track, value in hundredths, money, then the three item pairs.
std::string ImportantRow(int id, int track, int hundredths, int jinqian = 0, int item1 = 0, int count1 = 0) {
  return std::to_string(id) + ",3," + std::to_string(track) + "," + std::to_string(hundredths) + "," +
         std::to_string(jinqian) + ",9," + std::to_string(item1) + "," + std::to_string(count1) + ",0,0,0,0";
}

TEST(ImportantTable, RowToRecord) {
  ImportantManager importants;
  ASSERT_TRUE(importants.InitFromText(Table({"7,12,5,250,3000,40,63,2,64,3,65,4"})));
  ASSERT_EQ(importants.BuduiAtkList().size(), 1u);
  const ImportantData& row = importants.BuduiAtkList()[0];
  EXPECT_EQ(row.ImportantId, 7);
  EXPECT_EQ(row.UnlockLevel, 12);
  EXPECT_EQ(row.ImportantLevelType, ImportantLevelType::部队攻击);
  EXPECT_FLOAT_EQ(row.ImportantValue, 2.5f);
  EXPECT_EQ(row.Jinqian, 3000);
  EXPECT_EQ(row.Yuanbao, 40);
  EXPECT_EQ(row.ItemId1, 63);
  EXPECT_EQ(row.ItemCount1, 2);
  EXPECT_EQ(row.ItemId2, 64);
  EXPECT_EQ(row.ItemCount2, 3);
  EXPECT_EQ(row.ItemId3, 65);
  EXPECT_EQ(row.ItemCount3, 4);
}

TEST(ImportantTable, RowsGoToTheirTracksInOrder) {
  ImportantManager importants;
  ASSERT_TRUE(importants.InitFromText(
      Table({ImportantRow(1, 0, 0), ImportantRow(2, 1, 0), ImportantRow(3, 0, 100), ImportantRow(4, 2, 0),
             ImportantRow(5, 3, 0), ImportantRow(6, 4, 0), ImportantRow(7, 5, 0), ImportantRow(8, 6, 0),
             ImportantRow(9, 7, 0), ImportantRow(10, 8, 0), ImportantRow(11, -1, 0)})));
  ASSERT_EQ(importants.ImportantHpList().size(), 2u);
  EXPECT_EQ(importants.ImportantHpList()[1].ImportantId, 3);
  EXPECT_EQ(importants.ImportantDefList().at(0).ImportantId, 2);
  EXPECT_EQ(importants.XunlianLevelList().at(0).ImportantId, 4);
  EXPECT_EQ(importants.BuduiCountList().at(0).ImportantId, 5);
  EXPECT_EQ(importants.BuduiHpList().at(0).ImportantId, 6);
  EXPECT_EQ(importants.BuduiAtkList().at(0).ImportantId, 7);
  EXPECT_EQ(importants.BuduiDefList().at(0).ImportantId, 8);
  EXPECT_EQ(importants.BuduiAtkSpeedList().at(0).ImportantId, 9);
  EXPECT_EQ(importants.ImportantData(ImportantLevelType::基地生命, 1)->ImportantId, 3);
  EXPECT_EQ(importants.ImportantData(ImportantLevelType::基地生命, 2), nullptr);
  EXPECT_EQ(importants.ImportantData(ImportantLevelType::基地生命, -1), nullptr);
  EXPECT_EQ(importants.ImportantData(static_cast<ImportantLevelType>(8), 0), nullptr);
}

TEST(ImportantTable, AccumulatedValues) {
  ImportantManager importants;
  ASSERT_TRUE(importants.InitFromText(
      Table({ImportantRow(1, 4, 0), ImportantRow(2, 4, 150), ImportantRow(3, 4, 250)})));
  const ImportantLevelType hp = ImportantLevelType::部队生命;
  EXPECT_EQ(importants.ImportantData(hp, 3), nullptr);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(hp, 0), 0.0f);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(hp, -2), 0.0f);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(hp, 1), 1.5f);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(hp, 2), 4.0f);
  // A saved level past the table keeps every bonus the table has.
  EXPECT_FLOAT_EQ(importants.AccumulateValue(hp, 3), 4.0f);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(hp, 50), 4.0f);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(ImportantLevelType::基地防御, 2), 0.0f);
  EXPECT_FLOAT_EQ(importants.AccumulateValue(static_cast<ImportantLevelType>(9), 2), 0.0f);
}

TEST(ImportantTable, MalformedRowsStopLoading) {
  struct Case {
    std::string row;
    std::string where;
  };
  const Case cases[] = {
      {"2,3,0,1.5,0,0,0,0,0,0,0,0", "table Important, line 3, cell 3"},
      {"2,3,0,100,0,0,0,0,0,0,0", "table Important, line 3"},
      {"1,3,0,100,0,0,0,0,0,0,0,0", "table Important, line 3, cell 0: repeated id 1"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ImportantManager importants;
    EXPECT_FALSE(importants.InitFromText(Table({ImportantRow(1, 0, 0), c.row}))) << c.row;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_TRUE(importants.ImportantHpList().empty());
  }
}

TEST(ImportantTexts, ValueByTrack) {
  struct Case {
    int track;
    float value;
    std::string text;
  };
  const Case cases[] = {
      {4, 1.5f, "单位血量 1.5/级"},
      {4, 2.0f, "单位血量 2/级"},
      {5, 0.25f, "单位攻击 0.3/级"},
      {5, 2.0f, "单位攻击 2.0/级"},
      {6, 1.04f, "单位防御  + 1.0/级"},
      {7, 2.5f, "单位攻速 + 2.5%/级"},
      {0, 100.0f, "基地生命 + 100"},
      {1, 0.5f, "基地防御 + 0.5"},
      {3, 1.0f, "部队数量 + 1"},
      {9, 1.0f, " + 1"},
      // Plain decimals however large or small the value.
      {0, 100000.0f, "基地生命 + 100000"},
      {4, 1000000.0f, "单位血量 1000000/级"},
      {1, 0.0001f, "基地防御 + 0.0001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImportantManager::ImportantAttrText(static_cast<ImportantLevelType>(c.track), c.value), c.text);
  }
}

class Holdings : public PlayerHoldings {
 public:
  int Jinqian() const override { return jinqian; }
  int ItemCount(int itemId) const override {
    auto found = counts.find(itemId);
    return found == counts.end() ? 0 : found->second;
  }
  int jinqian = 0;
  std::unordered_map<int, int> counts;
};

TEST(ImportantTexts, CostLinesAgainstWhatIsHeld) {
  ASSERT_TRUE(ItemManager::Instance().InitFromText(Table({"63,强化石,,0,0", "64,玄铁,,0,1"})));
  ImportantData row;
  row.Jinqian = 1000;
  row.ItemId1 = 63;
  row.ItemCount1 = 3;
  row.ItemId2 = 64;
  row.ItemCount2 = 0;
  row.ItemId3 = 0;
  row.ItemCount3 = 5;
  ImportantManager importants;
  EXPECT_EQ(importants.ImportantConsumeText(row),
            "金钱：<color=red>0</color> / 1000\n强化石：<color=red>0</color> / 3");
  Holdings held;
  held.jinqian = 1000;
  held.counts[63] = 5;
  PlayerHoldings::Bind(&held);
  EXPECT_EQ(importants.ImportantConsumeText(row),
            "金钱：<color=green>1000</color> / 1000\n强化石：<color=green>5</color> / 3");
  row.Jinqian = 0;
  EXPECT_EQ(importants.ImportantConsumeText(row), "强化石：<color=green>5</color> / 3");
  PlayerHoldings::Bind(nullptr);
}

}  // namespace

namespace {

class ShippedImportants : public ShippedTables {};

TEST_F(ShippedImportants, EveryTrackHasLevelsThatNameExistingItems) {
  const ImportantManager& importants = ImportantManager::Instance();
  for (const auto* track :
       {&importants.ImportantHpList(), &importants.ImportantDefList(), &importants.XunlianLevelList(),
        &importants.BuduiCountList(), &importants.BuduiHpList(), &importants.BuduiAtkList(),
        &importants.BuduiDefList(), &importants.BuduiAtkSpeedList()}) {
    ASSERT_FALSE(track->empty());
    for (const ImportantData& row : *track) {
      SCOPED_TRACE("upgrade " + std::to_string(row.ImportantId));
      EXPECT_LE(row.UnlockLevel, LevelManager::Instance().LevelCount());
      for (auto [itemId, count] :
           {std::pair{row.ItemId1, row.ItemCount1}, std::pair{row.ItemId2, row.ItemCount2},
            std::pair{row.ItemId3, row.ItemCount3}}) {
        if (itemId > 0 && count > 0) {
          EXPECT_TRUE(ItemManager::Instance().HasItem(itemId)) << "item " << itemId;
        }
      }
    }
  }
}

}  // namespace
