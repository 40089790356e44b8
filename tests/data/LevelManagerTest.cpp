#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "ShippedTables.h"
#include "data/ItemManager.h"
#include "data/LevelManager.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"

namespace {

const std::string kSpawn =
    "1^30^150^21^500^40^12^10^120^5^6^7^8^20^1^250^375^101^102^103^104^1^2^3^4^9^11^12.5";
const std::string kYuanzhu = "46!900!80!20!10!110!5!6!7!8!201!202!203!204";

std::string LevelRow(int id, const std::string& spawns = "", const std::string& rewards = "",
                     const std::string& yuanzhus = "", const std::string& duihuans = "") {
  return std::to_string(id) + ",第" + std::to_string(id) + "波,守住山门,3," + spawns + "," + rewards + "," +
         yuanzhus + ",1," + duihuans;
}

std::string DungeonRow(int id, const std::string& rewards = "") {
  return std::to_string(id) + ",断肠崖,5#6,7," + kSpawn + "," + rewards + ",," + "40,0";
}

class LevelTables : public ::testing::Test {
 protected:
  void Load(const std::vector<std::string>& levels, const std::vector<std::string>& dungeons = {}) {
    ASSERT_TRUE(levels_.InitFromText(Table(levels), Table(dungeons)));
  }
  LevelManager levels_;
};

TEST_F(LevelTables, LevelRowToRecord) {
  Load({LevelRow(1, kSpawn + "#" + kSpawn, "50!7&1&10$8&2&5", kYuanzhu + "@" + kYuanzhu, "3#4")});
  const LevelData* level = levels_.LevelData(1);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->LevelName, "第1波");
  EXPECT_EQ(level->levelDesc, "守住山门");
  EXPECT_EQ(level->buildId, 3);
  EXPECT_TRUE(level->join);
  EXPECT_EQ(level->DuihuanIds, (std::vector<int>{3, 4}));
  ASSERT_EQ(level->LevelItems.size(), 2u);
  EXPECT_EQ(level->LevelItems[0], level->LevelItems[1]);
  EXPECT_EQ(level->YuanzhuDatas.size(), 2u);
  EXPECT_EQ(levels_.LevelItemDatas(1).size(), 2u);
}

TEST_F(LevelTables, SpawnEntryFieldsInTextOrder) {
  Load({LevelRow(1, kSpawn)});
  const LevelItemData& item = levels_.LevelItemDatas(1).at(0);
  EXPECT_EQ(item.Minute, 1);
  EXPECT_EQ(item.Second, 30);
  EXPECT_FLOAT_EQ(item.Interval, 1.5f);
  EXPECT_EQ(item.RoleId, 21);
  EXPECT_EQ(item.Hp, 500);
  EXPECT_EQ(item.Atk, 40);
  EXPECT_EQ(item.Def, 12);
  EXPECT_EQ(item.AtkSpeed, 10);
  EXPECT_EQ(item.Speed, 120);
  EXPECT_EQ(item.Hit, 5);
  EXPECT_EQ(item.Dodge, 6);
  EXPECT_EQ(item.Circle, 7);
  EXPECT_EQ(item.CircleDef, 8);
  EXPECT_EQ(item.Count, 20);
  EXPECT_TRUE(item.IsBoss);
  EXPECT_FLOAT_EQ(item.Exp, 2.5f);
  EXPECT_FLOAT_EQ(item.Jinqian, 3.75f);
  EXPECT_EQ(item.skillId1, 101);
  EXPECT_EQ(item.skillId2, 102);
  EXPECT_EQ(item.skillId3, 103);
  EXPECT_EQ(item.skillId4, 104);
  EXPECT_EQ(item.skilllv1, 1);
  EXPECT_EQ(item.skilllv2, 2);
  EXPECT_EQ(item.skilllv3, 3);
  EXPECT_EQ(item.skilllv4, 4);
  EXPECT_EQ(item.CirclePower, 9);
  EXPECT_EQ(item.CirclePowerDef, 11);
  EXPECT_FLOAT_EQ(item.AtkInvertal, 0.125f);
}

TEST_F(LevelTables, ReinforcementFieldsInOrder) {
  Load({LevelRow(1, "", "", kYuanzhu)});
  const YuanzhuData& y = levels_.LevelData(1)->YuanzhuDatas.at(0);
  EXPECT_EQ(y, (YuanzhuData{46, 900, 80, 20, 10, 110, 5, 6, 7, 8, 201, 202, 203, 204}));
}

TEST_F(LevelTables, EmptyPackedCellsGiveEmptyLists) {
  Load({"1,第1波,,0,,,,0,"});
  const LevelData* level = levels_.LevelData(1);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->LevelItems.empty());
  EXPECT_TRUE(level->RewardDatas.empty());
  EXPECT_TRUE(level->YuanzhuDatas.empty());
  EXPECT_TRUE(level->DuihuanIds.empty());
  EXPECT_FALSE(level->join);
}

TEST_F(LevelTables, RewardGroups) {
  Load({LevelRow(1, "", "50!7&1&10$8&2&5@"), LevelRow(2, "", "30!&1&5"), LevelRow(3, "", "@20!9&3&0")});
  EXPECT_EQ(levels_.LevelData(1)->RewardDatas,
            (std::vector<RewardData>{{50, {{7, 1, 10}, {8, 2, 5}}}, {0, {}}}));
  EXPECT_EQ(levels_.LevelData(2)->RewardDatas, (std::vector<RewardData>{{30, {{0, 1, 5}}}}));
  EXPECT_EQ(levels_.LevelData(3)->RewardDatas, (std::vector<RewardData>{{0, {}}, {20, {{9, 3, 0}}}}));
}

TEST_F(LevelTables, DungeonRowToRecord) {
  Load({LevelRow(1)}, {DungeonRow(101, "60!7&1&1")});
  const DungeonData* dungeon = levels_.DungeonData(101);
  ASSERT_NE(dungeon, nullptr);
  EXPECT_EQ(dungeon->DungeonName, "断肠崖");
  EXPECT_EQ(dungeon->DungeonDesc, "");
  EXPECT_EQ(dungeon->BuildIds, (std::vector<int>{5, 6}));
  EXPECT_EQ(dungeon->DuihuanIds, (std::vector<int>{7}));
  EXPECT_EQ(dungeon->LevelItems.size(), 1u);
  EXPECT_TRUE(dungeon->YuanzhuDatas.empty());
  EXPECT_EQ(dungeon->level, 40);
  EXPECT_FALSE(dungeon->join);
  EXPECT_FALSE(dungeon->once);
  EXPECT_EQ(levels_.DungeonName(101), "断肠崖");
  EXPECT_EQ(levels_.DungeonItemDatas(101).size(), 1u);
  EXPECT_EQ(levels_.Level(LevelItemType::江湖, 101), 40);
  EXPECT_FALSE(levels_.IsOnly(101, LevelItemType::江湖));
}

TEST_F(LevelTables, CarriageReturnLineEnds) {
  ASSERT_TRUE(levels_.InitFromText("h\r\n1,a,,0,,,,1,3#4\r\n2,b,,0,,,,0,\r\n", "h\r\n101,c,,,,,,40,1\r\n"));
  EXPECT_EQ(levels_.LevelData(1)->DuihuanIds, (std::vector<int>{3, 4}));
  EXPECT_TRUE(levels_.LevelData(2)->DuihuanIds.empty());
  EXPECT_TRUE(levels_.DungeonData(101)->join);
}

TEST(LevelTable, MalformedRowsStopLoading) {
  struct Case {
    std::string level;
    std::string dungeon;
    std::string where;
  };
  const std::string shortSpawn = kSpawn.substr(0, kSpawn.rfind('^'));
  const Case cases[] = {
      {LevelRow(2, shortSpawn), "", "table Level, line 3, cell 4"},
      {LevelRow(2, kSpawn + "#"), "", "table Level, line 3, cell 4"},
      {LevelRow(2, "x" + kSpawn), "", "table Level, line 3, cell 4"},
      {LevelRow(2, kSpawn.substr(0, kSpawn.size() - 4) + "^abc"), "", "table Level, line 3, cell 4"},
      {LevelRow(2, "", "50"), "", "table Level, line 3, cell 5"},
      {LevelRow(2, "", "50!7&1"), "", "table Level, line 3, cell 5"},
      {LevelRow(2, "", "50!7&&1"), "", "table Level, line 3, cell 5"},
      {LevelRow(2, "", "50!"), "", "table Level, line 3, cell 5"},
      {LevelRow(2, "", "", kYuanzhu.substr(0, kYuanzhu.rfind('!'))), "", "table Level, line 3, cell 6"},
      {LevelRow(2, "", "", "", "3#x"), "", "table Level, line 3, cell 8"},
      {"2,第2波,,0,,,,0", "", "table Level, line 3"},
      {LevelRow(1), "", "table Level, line 3, cell 0: repeated id 1"},
      {LevelRow(2), "101,a,,,,,,x,0", "table Dungeon, line 2, cell 7"},
      {LevelRow(2), "101,a,x,,,,,1,0", "table Dungeon, line 2, cell 2"},
      {LevelRow(2), "101,a,,,,,,1,0\n101,b,,,,,,1,0", "table Dungeon, line 3, cell 0: repeated id 101"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    LevelManager levels;
    EXPECT_FALSE(levels.InitFromText(Table({LevelRow(1), c.level}), Table({c.dungeon}))) << c.level;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_EQ(levels.LevelCount(), 0) << "a refused table keeps nothing";
  }
}

TEST_F(LevelTables, KillLadder) {
  Load({LevelRow(1)});
  const int ladder[] = {2, 5, 10, 20, 30, 40, 50, 60, 80, 100, 150, 200};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(levels_.GetExperience(i), ladder[i]);
  EXPECT_EQ(levels_.GetExperience(12), Param::Infinity);
  EXPECT_EQ(levels_.GetExperience(40), Param::Infinity);
  EXPECT_EQ(levels_.GetExperience(-1), Param::Infinity);
}

TEST_F(LevelTables, EndOfTheMainLine) {
  std::vector<std::string> rows;
  for (int id = 1; id <= 30; ++id) rows.push_back(LevelRow(id));
  Load(rows);
  EXPECT_EQ(levels_.LevelCount(), 30);
  EXPECT_FALSE(levels_.IsTheEnd(29));
  EXPECT_TRUE(levels_.IsTheEnd(30));
  EXPECT_FALSE(levels_.OverEnd(30));
  EXPECT_TRUE(levels_.OverEnd(31));
  EXPECT_EQ(levels_.Level(LevelItemType::关卡, 17), 17);
}

TEST_F(LevelTables, RewardsByKind) {
  Load({LevelRow(1, "", "50!7&1&10")}, {DungeonRow(1, "60!8&1&1")});
  EXPECT_EQ(levels_.GetRewardDatas(1, LevelItemType::关卡).at(0).rate, 50);
  EXPECT_EQ(levels_.GetRewardDatas(1, LevelItemType::江湖).at(0).rate, 60);
  EXPECT_TRUE(levels_.GetRewardDatas(1, static_cast<LevelItemType>(2)).empty());
  EXPECT_FALSE(levels_.IsOnly(1, LevelItemType::关卡));
}

TEST_F(LevelTables, UnknownIdsAnswerEmpty) {
  Load({LevelRow(1)});
  EXPECT_EQ(levels_.LevelData(9), nullptr);
  EXPECT_EQ(levels_.DungeonData(9), nullptr);
  EXPECT_TRUE(levels_.LevelItemDatas(9).empty());
  EXPECT_TRUE(levels_.DungeonItemDatas(9).empty());
  EXPECT_EQ(levels_.DungeonName(9), "");
  EXPECT_TRUE(levels_.GetRewardDatas(9, LevelItemType::关卡).empty());
  EXPECT_TRUE(levels_.GetRewardDatas(9, LevelItemType::江湖).empty());
  EXPECT_EQ(levels_.Level(LevelItemType::关卡, 9), 0);
  EXPECT_EQ(levels_.Level(LevelItemType::江湖, 9), 0);
  EXPECT_FALSE(levels_.IsOnly(9, LevelItemType::江湖));
  EXPECT_EQ(levels_.RewardTexts(LevelItemType::江湖, 9), "");
}

TEST_F(LevelTables, RewardLineNamesEveryKnownEntry) {
  ASSERT_TRUE(ItemManager::Instance().InitFromText(Table({"7,铁剑,,0,0", "8,金疮药,,0,1"})));
  Load({LevelRow(1, "", "50!7&1&10$0&1&1$8&2&5@@100!99&1&1$7&1&0")});
  EXPECT_EQ(levels_.RewardTexts(LevelItemType::关卡, 1), "铁剑、金疮药、铁剑");
  EXPECT_EQ(LevelManager::RewardTexts({}), "");
  EXPECT_EQ(LevelManager::RewardTexts({{100, {{0, 1, 1}, {99, 1, 1}}}}), "");
}

}  // namespace

namespace {

class ShippedLevels : public ShippedTables {};

void CheckSpawnsAndReinforcements(const std::vector<LevelItemData>& spawns,
                                  const std::vector<YuanzhuData>& yuanzhus) {
  const RoleManager& roles = RoleManager::Instance();
  const SkillManager& skills = SkillManager::Instance();
  for (const LevelItemData& spawn : spawns) {
    EXPECT_NE(roles.RoleData(spawn.RoleId), nullptr) << "spawned role " << spawn.RoleId;
    EXPECT_GT(spawn.Count, 0) << "role " << spawn.RoleId;
    for (int skillId : {spawn.skillId1, spawn.skillId2, spawn.skillId3, spawn.skillId4}) {
      if (skillId > 0) {
        EXPECT_TRUE(skills.HasSkill(skillId)) << "skill " << skillId;
      }
    }
  }
  for (const YuanzhuData& yuanzhu : yuanzhus) {
    EXPECT_NE(roles.RoleData(yuanzhu.RoleId), nullptr) << "reinforcement " << yuanzhu.RoleId;
    for (int skillId : {yuanzhu.SkillId1, yuanzhu.SkillId2, yuanzhu.SkillId3, yuanzhu.SkillId4}) {
      if (skillId > 0) {
        EXPECT_TRUE(skills.HasSkill(skillId)) << "skill " << skillId;
      }
    }
  }
}

void CheckRewards(const std::vector<RewardData>& groups) {
  for (const RewardData& group : groups) {
    EXPECT_GE(group.rate, 0);
    EXPECT_LE(group.rate, 100);
    for (const RewardItemData& entry : group.RewardItemDatas) {
      EXPECT_TRUE(ItemManager::Instance().HasItem(entry.ItemId)) << "reward item " << entry.ItemId;
      EXPECT_GT(entry.Count, 0) << "reward item " << entry.ItemId;
    }
  }
}

void CheckUnlocks(const std::vector<int>& buildIds, const std::vector<int>& duihuanIds) {
  for (int buildId : buildIds) {
    EXPECT_NE(BuildManager::Instance().GetBuildData(buildId), nullptr) << "building " << buildId;
  }
  for (int duihuanId : duihuanIds) {
    EXPECT_NE(DuihuanManager::Instance().GetDuihuanData(duihuanId), nullptr) << "exchange " << duihuanId;
  }
}

TEST_F(ShippedLevels, LevelsNumberOneToNAndNameExistingRows) {
  const LevelManager& levels = LevelManager::Instance();
  ASSERT_GT(levels.LevelCount(), 0);
  for (int id = 1; id <= levels.LevelCount(); ++id) {
    SCOPED_TRACE("level " + std::to_string(id));
    const LevelData* level = levels.LevelData(id);
    ASSERT_NE(level, nullptr) << "levels are numbered without gaps";
    EXPECT_FALSE(level->LevelItems.empty());
    CheckSpawnsAndReinforcements(level->LevelItems, level->YuanzhuDatas);
    CheckRewards(level->RewardDatas);
    std::vector<int> builds;
    if (level->buildId > 0) builds.push_back(level->buildId);
    CheckUnlocks(builds, level->DuihuanIds);
  }
}

TEST_F(ShippedLevels, EveryRegionHasItsDungeonRows) {
  const LevelManager& levels = LevelManager::Instance();
  const JianghuManager& jianghus = JianghuManager::Instance();
  ASSERT_FALSE(jianghus.JianghuIds().empty());
  for (int jianghuId : jianghus.JianghuIds()) {
    SCOPED_TRACE("region " + std::to_string(jianghuId));
    // Names, rewards and reinforcements are looked up under the region's own id.
    const DungeonData* own = levels.DungeonData(jianghuId);
    ASSERT_NE(own, nullptr);
    EXPECT_GT(own->level, 0);
    const DungeonData* fought = levels.DungeonData(jianghus.DungeonId(jianghuId));
    ASSERT_NE(fought, nullptr);
    EXPECT_FALSE(fought->LevelItems.empty());
    EXPECT_LE(jianghus.GetJianghuData(jianghuId)->level, levels.LevelCount());
  }
}

TEST_F(ShippedLevels, DungeonsNameExistingRows) {
  for (const auto& row : UnityUtils::LoadCsv("Dungeon")) {
    int dungeonId = ParseCsvInt(row.at(0)).value_or(-1);
    SCOPED_TRACE("dungeon " + std::to_string(dungeonId));
    const DungeonData* dungeon = LevelManager::Instance().DungeonData(dungeonId);
    ASSERT_NE(dungeon, nullptr);
    CheckSpawnsAndReinforcements(dungeon->LevelItems, dungeon->YuanzhuDatas);
    CheckRewards(dungeon->RewardDatas);
    CheckUnlocks(dungeon->BuildIds, dungeon->DuihuanIds);
  }
}

}  // namespace
