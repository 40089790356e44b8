#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "player/HeroManager.h"

namespace {

constexpr int kGuardStone = 67;

class DuanzaoManagerTest : public PlayerTest {
 protected:
  static const DuanzaoManager& Duanzao() { return DuanzaoManager::Instance(); }
  static EquipItem Piece(ItemLevel quality, int qianghuaLevel, int sockets = 0) {
    EquipItem piece = *ItemManager::Instance().CreateEquipItem(101, quality, 10);
    piece.qianghuaLevel = qianghuaLevel;
    piece.slotDatas.assign(static_cast<size_t>(sockets), SlotData{});
    return piece;
  }
};

TEST_F(DuanzaoManagerTest, CostTables) {
  const int stones[] = {63, 63, 63, 64, 64, 64, 65, 65, 65, 66, 66, 66};
  const int money[] = {100, 150, 200, 300, 400, 500, 600, 800, 1000, 1500, 2000, 3000};
  EXPECT_EQ(Duanzao().QianghuaMaxLv(), 12);
  for (int level = 0; level < 12; ++level) {
    ASSERT_NE(Duanzao().QianghuaData(level), nullptr) << level;
    EXPECT_EQ(Duanzao().QianghuaData(level)->ItemId, stones[level]) << level;
    EXPECT_EQ(Duanzao().QianghuaData(level)->Yuanbao, money[level]) << level;
  }
  EXPECT_EQ(Duanzao().QianghuaData(12), nullptr);
  EXPECT_EQ(Duanzao().QianghuaData(-1), nullptr);
  for (int gem = 1; gem <= 9; ++gem) {
    EXPECT_EQ(Duanzao().XiangqianYuanbao(gem), 100 * (gem + 1)) << gem;
    EXPECT_EQ(Duanzao().ZaichuYuanbao(gem), 100 * (gem + 1)) << gem;
    const DuanzaoData* merge = Duanzao().HechengData(gem);
    ASSERT_NE(merge, nullptr) << gem;
    EXPECT_EQ(merge->ItemId, gem <= 3 ? 87 : gem <= 6 ? 88 : 89) << gem;
    EXPECT_EQ(merge->Yuanbao, gem <= 3 ? 100 : gem <= 6 ? 500 : 1000) << gem;
  }
  EXPECT_EQ(Duanzao().HechengData(0), nullptr);
  EXPECT_EQ(Duanzao().HechengData(10), nullptr);
  EXPECT_EQ(Duanzao().XiangqianYuanbao(10), 0);
  for (int quality = 0; quality < 6; ++quality) {
    EXPECT_EQ(Duanzao().MingwenYuanbao(static_cast<ItemLevel>(quality)), 500 * (quality + 1));
  }
  EXPECT_EQ(Duanzao().HujianItemId(), kGuardStone);
}

TEST_F(DuanzaoManagerTest, SuccessRateFallsWithLevelAndQuality) {
  struct Case {
    ItemLevel quality;
    int level;
    int rate;
  };
  const Case cases[] = {
      {ItemLevel::普通, 0, 100}, {ItemLevel::普通, 11, 8}, {ItemLevel::传说, 11, 5},
      {ItemLevel::高级, 0, 95},  {ItemLevel::高级, 6, 47}, {ItemLevel::稀有, 5, 52},
      {ItemLevel::绝世, 3, 60},  {ItemLevel::珍贵, 1, 77}, {ItemLevel::传说, 12, 0},
      {ItemLevel::普通, 13, -8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Duanzao().GetQianghuaRate(Piece(c.quality, c.level)), c.rate)
        << "quality " << static_cast<int>(c.quality) << " level " << c.level;
  }
}

TEST_F(DuanzaoManagerTest, StrengtheningWithScriptedDraws) {
  struct Case {
    const char* what;
    ItemLevel quality;
    int level;
    bool hujian;
    int stones;
    std::vector<int> draws;
    int result;
    int levelAfter;
    int stonesAfter;
    size_t drawsLeft;
  };
  const Case cases[] = {
      {"a sure success draws nothing", ItemLevel::普通, 0, false, 0, {1}, 1, 1, 0, 1},
      {"a draw at the rate succeeds", ItemLevel::高级, 0, false, 0, {95, 1}, 1, 1, 0, 1},
      {"a draw above the rate fails, then keeps the level",
       ItemLevel::高级,
       3,
       false,
       0,
       {96, 51},
       0,
       3,
       0,
       0},
      {"a draw above the rate fails, then loses a level",
       ItemLevel::高级,
       3,
       false,
       0,
       {96, 50},
       -1,
       2,
       0,
       0},
      {"a loss at level 0 stays at 0", ItemLevel::高级, 0, false, 0, {96, 1}, -1, 0, 0, 0},
      {"a rate of 0 fails without its draw", ItemLevel::传说, 12, false, 0, {80, 1}, 0, 12, 0, 1},
      {"a guarded failure keeps the level", ItemLevel::高级, 3, true, 2, {96, 1}, 0, 3, 1, 1},
      {"a guarded success spends a stone too", ItemLevel::高级, 3, true, 2, {1}, 1, 4, 1, 0},
      {"no stone held: unguarded", ItemLevel::高级, 3, true, 0, {96, 1}, -1, 2, 0, 0},
      {"guard off: stones are kept", ItemLevel::高级, 3, false, 2, {96, 1}, -1, 2, 2, 0},
  };
  for (const Case& c : cases) {
    S().propItems.clear();
    Game().AddItem(kGuardStone, c.stones);
    S().setting.hujian = c.hujian;
    EquipItem piece = Piece(c.quality, c.level);
    engine::ScriptedRandom random;
    for (int draw : c.draws) random.PushInt(draw);
    engine::ScopedRandomOverride scripted(random);
    EXPECT_EQ(Game().Qianghua(piece), c.result) << c.what;
    EXPECT_EQ(piece.qianghuaLevel, c.levelAfter) << c.what;
    EXPECT_EQ(Game().ItemCount(kGuardStone), c.stonesAfter) << c.what;
    size_t left = 0;
    while (!random.Exhausted()) {
      random.Range(0, 1000);
      ++left;
    }
    EXPECT_EQ(left, c.drawsLeft) << c.what;
  }
}

TEST_F(DuanzaoManagerTest, StrengtheningText) {
  S().jinqian = 100;
  EXPECT_EQ(Duanzao().QianghuaContent(Piece(ItemLevel::高级, 0)),
            "Lv0 => Lv1\n下品强化石：<color=red>0</color> / 1\n金钱：<color=green>100</color> / "
            "100\n成功率：95%\n\n"
            "强化失败有几率导致装备强化等级下降，使用护剑石可以避免等级下降。");
  Game().AddItem(66, 1);
  const std::string top = Duanzao().QianghuaContent(Piece(ItemLevel::普通, 11));
  EXPECT_EQ(top.rfind("Lv11 => Lv12\n极品强化石：<color=green>1</color> / 1\n金钱：<color=red>100</color> / "
                      "3000\n成功率：8%",
                      0),
            0u)
      << top;
  EXPECT_EQ(Duanzao().QianghuaContent(Piece(ItemLevel::普通, 12)), "装备已强化到最高等级");
  EXPECT_EQ(Duanzao().QianghuaContent(Piece(ItemLevel::普通, 15)), "装备已强化到最高等级");
}

TEST_F(DuanzaoManagerTest, InscriptionText) {
  const std::string head = "铭文会为装备随机解锁一个属性，铭文后的装备只能参与铭文的侠客装备。\n";
  EquipItem piece = Piece(ItemLevel::高级, 0);
  EXPECT_EQ(Duanzao().MingwenContent(nullptr, piece),
            head +
                "状态：<color=red>未铭文</color>\n下品铭文符：<color=red>0</color> / "
                "1\n金钱：<color=red>100</color> / "
                "1000\n铭文侠客：无");
  Role hero = HeroManager::CreateRole(12);
  const std::string withHero = Duanzao().MingwenContent(&hero, piece);
  EXPECT_EQ(withHero.substr(withHero.size() - std::string("铭文侠客：沈千山").size()), "铭文侠客：沈千山");
  piece.identifyType = IdentifyType::已鉴定;
  piece.identifyRoleId = 12;
  EXPECT_EQ(Duanzao().MingwenContent(nullptr, piece),
            head + "状态：<color=green>已铭文</color>\n铭文侠客：沈千山");
}

TEST_F(DuanzaoManagerTest, MergingText) {
  S().jinqian = 100;
  EXPECT_EQ(Duanzao().HechengContent(304, 2),
            "五级赤焰石 x 2\n四级赤焰石：<color=red>0</color> / 6\n中级合成符：<color=red>0</color> / "
            "2\n金钱：<color=red>"
            "100</color> / 1000");
  EXPECT_EQ(Duanzao().HechengContent(309, 1), "宝石到达最高等级，无法再进行合成。");
  EXPECT_EQ(Duanzao().HechengContent(63, 1), "物品数据异常");
  EXPECT_EQ(Duanzao().HechengContent(9999, 1), "物品数据异常");
}

TEST_F(DuanzaoManagerTest, MergingPaysAndAddsTheNextGem) {
  Game().AddItem(304, 7);
  Game().AddItem(88, 3);
  S().jinqian = 1500;
  LogLines log;
  Game().Hecheng(304, 2);
  EXPECT_EQ(Game().ItemCount(304), 1);
  EXPECT_EQ(Game().ItemCount(88), 1);
  EXPECT_EQ(Game().ItemCount(305), 2);
  EXPECT_EQ(S().jinqian, 500);
  for (int step = 1; step <= 5; ++step) EXPECT_TRUE(log.Has("hecheng" + std::to_string(step) + ":2")) << step;
}

TEST_F(DuanzaoManagerTest, MergingWhatCannotBeMergedChangesNothing) {
  Game().AddItem(309, 9);
  Game().AddItem(63, 9);
  Game().AddItem(89, 9);
  S().jinqian = 5000;
  Game().Hecheng(309, 1);
  Game().Hecheng(63, 1);
  Game().Hecheng(301, 0);
  Game().Hecheng(301, -2);
  EXPECT_EQ(Game().ItemCount(309), 9);
  EXPECT_EQ(Game().ItemCount(63), 9);
  EXPECT_EQ(Game().ItemCount(302), 0);
  EXPECT_EQ(S().jinqian, 5000);
}

TEST_F(DuanzaoManagerTest, InscribingBindsThePieceRefreshesAndSaves) {
  Role hero = HeroManager::CreateRole(12);
  EquipItem piece = Piece(ItemLevel::稀有, 0);
  Game().EquipMingwen(hero, piece);
  EXPECT_EQ(piece.identifyType, IdentifyType::已鉴定);
  EXPECT_EQ(piece.identifyRoleId, 12);
  EXPECT_TRUE(piece.identifyPassive.has_value());
  EXPECT_EQ(feedback_.mainRefreshes, 1);
  EXPECT_TRUE(SaveManager::Instance().HasSave());
}

TEST_F(DuanzaoManagerTest, SocketingAndRemovingGems) {
  EquipItem piece = Piece(ItemLevel::稀有, 0, 2);
  const std::optional<Passive> passive = Game().Xiangqian(piece, 301, 1);
  ASSERT_TRUE(passive.has_value());
  EXPECT_EQ(piece.slotDatas[1].itemId, 301);
  EXPECT_EQ(piece.slotDatas[1].passive, passive);
  EXPECT_EQ(piece.slotDatas[0], SlotData{});
  EXPECT_FALSE(Game().Xiangqian(piece, 301, 2).has_value()) << "no third socket";
  EXPECT_FALSE(Game().Xiangqian(piece, 301, -1).has_value());
  Game().Zaichu(piece, 1);
  Game().Zaichu(piece, 0);
  Game().Zaichu(piece, 5);
  EXPECT_EQ(piece.slotDatas, (std::vector<SlotData>{SlotData{}, SlotData{}}));
}

}  // namespace
