#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "ItemManagerTestSupport.h"
#include "ShippedTables.h"
#include "data/EquipItemData.h"
#include "data/GemstoneItemData.h"
#include "data/ItemManager.h"
#include "data/MijiItemData.h"
#include "engine/Random.h"
#include "foundation/UnityUtils.h"

namespace {

const std::vector<std::string> kItemRows = {
    "1,小还丹,回复少许气血,0,1",
    "2,独孤九剑,剑谱,1,3,77",
    "3,玉女心经,,1,2,78",
    "5,秘籍残页,残缺的秘籍,1,0,79",
    "6,机关图,,1,1,80",
    "4,红宝石,,2,2,7#3#5",
    "10,铁剑,普通的剑,3,0,0#1#0#0#",
    "11,长袍,,3,1,1#0#3#8#2&1&4$26&1&2",
    "12,飞刀,,3,2,0#4#0#0#",
    "13,银针,,3,2,0#6#0#0#",
    "14,布鞋,,3,0,2#0#0#0#",
    "15,玉佩,,3,0,3#0#0#0#",
};

ItemLevel Q(int quality) {
  return static_cast<ItemLevel>(quality);
}

class ItemCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadItemNeighbours();
    ASSERT_TRUE(items_.InitFromText(Table(kItemRows)));
    override_.emplace(random_);
  }
  void Push(std::initializer_list<int> values) {
    for (int value : values) random_.PushInt(value);
  }

  ItemManager items_;
  engine::ScriptedRandom random_;
  std::optional<engine::ScopedRandomOverride> override_;
};

TEST_F(ItemCatalogue, RowsToRecordsByKind) {
  const ItemData* prop = items_.GetItemData(1);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->ItemName, "小还丹");
  EXPECT_EQ(prop->ItemDesc, "回复少许气血");
  EXPECT_EQ(prop->ItemType, ItemType::道具);
  EXPECT_EQ(prop->ItemLevel, ItemLevel::高级);

  const auto* miji = dynamic_cast<const MijiItemData*>(items_.GetItemData(2));
  ASSERT_NE(miji, nullptr);
  EXPECT_EQ(miji->SkillId, 77);
  EXPECT_EQ(miji->ItemLevel, ItemLevel::珍贵);

  const auto* gem = dynamic_cast<const GemstoneItemData*>(items_.GetItemData(4));
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->PassiveType, PassiveType::攻击力百分比);
  EXPECT_EQ(gem->GemstoneLevel, 3);
  EXPECT_EQ(gem->UpgradeItemId, 5);

  const auto* plain = dynamic_cast<const EquipItemData*>(items_.GetItemData(10));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->EquipType, EquipType::武器);
  EXPECT_EQ(plain->AtkType, AtkType::剑);
  EXPECT_EQ(plain->FixValue, 0);
  EXPECT_EQ(plain->FixValueMax, 0);
  EXPECT_TRUE(plain->RandomPassives.empty());

  const auto* robe = dynamic_cast<const EquipItemData*>(items_.GetItemData(11));
  ASSERT_NE(robe, nullptr);
  EXPECT_EQ(robe->EquipType, EquipType::防具);
  EXPECT_EQ(robe->FixValue, 3);
  EXPECT_EQ(robe->FixValueMax, 8);
  EXPECT_EQ(robe->RandomPassives,
            (std::vector<EquipFixPassive>{{PassiveType::防御力, 1, 4}, {PassiveType::减伤, 1, 2}}));
}

TEST(ItemTable, RowsOfOtherKindsAreSkipped) {
  ItemManager items;
  ASSERT_TRUE(items.InitFromText(Table({"7,怪物,,4,0,1", "8,怪物,,-1,0", "9,丹药,,0,0"})));
  EXPECT_FALSE(items.HasItem(7));
  EXPECT_FALSE(items.HasItem(8));
  EXPECT_TRUE(items.HasItem(9));
  EXPECT_EQ(items.ItemName(7), "");
}

TEST(ItemTable, CarriageReturnEndsTheKindCell) {
  ItemManager items;
  ASSERT_TRUE(items.InitFromText("header\r\n4,红宝石,,2,2,7#3#5\r\n11,长袍,,3,1,1#0#3#8#2&1&4\r\n"));
  const auto* robe = dynamic_cast<const EquipItemData*>(items.GetItemData(11));
  ASSERT_NE(robe, nullptr);
  EXPECT_EQ(robe->RandomPassives, (std::vector<EquipFixPassive>{{PassiveType::防御力, 1, 4}}));
  EXPECT_EQ(items.GetGemstoneLevel(4), 3);
}

TEST(ItemTable, MalformedRowsStopLoading) {
  struct Case {
    std::string row;
    std::string where;
  };
  const Case cases[] = {
      {"x,丹药,,0,0", "cell 0"},
      {"1,丹药,,0", "line 3"},
      {"1,丹药,,0,y", "cell 4"},
      {"1,剑谱,,1,3", "line 3"},
      {"1,剑谱,,1,3,abc", "cell 5"},
      {"1,红宝石,,2,2,7#3", "cell 5"},
      {"1,红宝石,,2,2,7#a#5", "cell 5"},
      {"1,铁剑,,3,0,0#1#0#0", "cell 5"},
      {"1,铁剑,,3,0,0#1#0#0#2&1", "cell 5"},
      {"1,铁剑,,3,0,0#1#0#0#2&1&4$", "cell 5"},
      {"2,丹药,,0,0", "repeated id 2"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ItemManager items;
    EXPECT_FALSE(items.InitFromText(Table({"2,丹药,,0,0", c.row}))) << c.row;
    EXPECT_NE(log.Joined().find("table Item, line 3"), std::string::npos) << log.Joined();
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << log.Joined();
    EXPECT_FALSE(items.HasItem(2)) << "a refused table keeps nothing";
  }
}

TEST_F(ItemCatalogue, UnknownIdsAnswerEmpty) {
  EXPECT_EQ(items_.GetItemData(99), nullptr);
  EXPECT_FALSE(items_.HasItem(99));
  EXPECT_EQ(items_.ItemName(99), "");
  EXPECT_EQ(items_.ItemIcon(99), "");
  EXPECT_EQ(items_.MijiToSkillId(99), 0);
  EXPECT_EQ(items_.MijiToSkillId(1), 0);
  EXPECT_EQ(items_.GetGemstoneLevel(1), 1);
  EXPECT_EQ(items_.CreateItem(99, 1), nullptr);
  EXPECT_FALSE(items_.CreateEquipItem(1, ItemLevel::普通, 5).has_value());
  EXPECT_FALSE(items_.CreateSlotPassive(10).has_value());
}

TEST_F(ItemCatalogue, Icons) {
  EXPECT_EQ(items_.ItemIcon(1), "Textures/UI/daojuIcon");
  EXPECT_EQ(items_.ItemIcon(2), "Textures/UI/mijiIcon");
  EXPECT_EQ(items_.ItemIcon(4), "Textures/UI/baoshiIcon");
  EXPECT_EQ(items_.ItemIcon(10), "Textures/UI/wuqiIcon");
  EXPECT_EQ(items_.ItemIcon(11), "Textures/UI/fangjuIcon");
  EXPECT_EQ(items_.ItemIcon(12), "Textures/UI/anqiIcon");
  EXPECT_EQ(items_.ItemIcon(13), "Textures/UI/yiIcon");
  EXPECT_EQ(items_.ItemIcon(14), "Textures/UI/xieziIcon");
  EXPECT_EQ(items_.ItemIcon(15), "Textures/UI/shipinIcon");
  EXPECT_EQ(items_.JinqianIcon(), "Textures/Battle/Jinqian");
  EXPECT_EQ(items_.YuanbaoIcon(), "Textures/UI/Yuanbao");
  EXPECT_EQ(items_.ExperienceIcon(), "Textures/UI/Exp");
  EXPECT_EQ(items_.TiaozhanItemId(), 68);

  ItemManager odd;
  ASSERT_TRUE(odd.InitFromText(Table({"1,怪剑,,3,0,0#9#0#0#", "2,怪物,,3,0,7#0#0#0#"})));
  EXPECT_EQ(odd.ItemIcon(1), "");
  EXPECT_EQ(odd.ItemIcon(2), "");
}

TEST_F(ItemCatalogue, ColouredNames) {
  const ColorManager& colors = ColorManager::Instance();
  EXPECT_EQ(items_.ItemNameWithColor(2),
            "<color=" + colors.LevelColorHtml(ItemLevel::珍贵) + ">独孤九剑</color>");
  EXPECT_EQ(items_.ItemNameWithColor(2, ItemLevel::传说),
            "<color=" + colors.LevelColorHtml(ItemLevel::传说) + ">独孤九剑</color>");
  EquipItem sword;
  sword.itemId = 10;
  sword.itemType = ItemType::装备;
  sword.itemLevel = ItemLevel::稀有;
  sword.qianghuaLevel = 3;
  EXPECT_EQ(items_.ItemNameWithColor(sword),
            "<color=" + colors.LevelColorHtml(ItemLevel::稀有) + ">铁剑</color><color=#335DDB> + 3</color>");
  PropItem pill;
  pill.itemId = 1;
  pill.itemLevel = ItemLevel::普通;
  EXPECT_EQ(items_.ItemNameWithColor(pill),
            "<color=" + colors.LevelColorHtml(ItemLevel::普通) + ">小还丹</color>");
}

TEST(ItemStrengthening, ValueAndContent) {
  ASSERT_TRUE(ColorManager::Instance().Init());
  EXPECT_EQ(ItemManager::QianghuaValue(10, 0), 10);
  EXPECT_EQ(ItemManager::QianghuaValue(10, 2), 12);
  EXPECT_EQ(ItemManager::QianghuaValue(13, 3), 17);  // 13 + ceil(3.9)
  EXPECT_EQ(ItemManager::QianghuaValue(-5, 1), -5);  // ceil(-0.5) adds nothing
  EXPECT_EQ(ItemManager::QianghuaContent(0), "");
  EXPECT_EQ(ItemManager::QianghuaContent(-1), "");
  EXPECT_EQ(ItemManager::QianghuaContent(12), "<color=#FF3D3E> + 12</color>");
}

TEST(ItemFixedIds, MaterialsByLevel) {
  const int mingwen[] = {29, 29, 30, 31, 30, 31};
  for (int q = 0; q < 6; ++q) EXPECT_EQ(ItemManager::GetMingwenId(Q(q)), mingwen[q]) << q;
  EXPECT_EQ(ItemManager::GetMingwenId(Q(-1)), 31);
  EXPECT_EQ(ItemManager::GetMingwenId(Q(6)), 31);

  const int zaichu[][2] = {{0, 34}, {1, 32}, {3, 32}, {4, 33}, {6, 33}, {7, 34}, {9, 34}};
  for (auto [level, id] : zaichu) EXPECT_EQ(ItemManager::ZaichuItemId(level), id) << level;

  const int xunlian[][3] = {{21, 50, 0},  {22, 10, 0},  {22, 11, 35},  {22, 20, 35}, {22, 21, 74},
                            {22, 40, 75}, {22, 41, 76}, {22, 60, 77},  {22, 61, 78}, {22, 71, 79},
                            {22, 90, 80}, {22, 91, 81}, {22, 100, 81}, {22, 101, 0}, {22, -5, 0}};
  for (auto [role, level, id] : xunlian) EXPECT_EQ(ItemManager::XunlianItemId(role, level), id) << level;
}

TEST(ItemSlots, EquipmentWindowSlotToEquipType) {
  EXPECT_EQ(ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType::Wuqi), EquipType::武器);
  EXPECT_EQ(ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType::Fangju), EquipType::防具);
  EXPECT_EQ(ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType::Xiezi), EquipType::鞋子);
  EXPECT_EQ(ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType::Shipin1), EquipType::饰品);
  EXPECT_EQ(ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType::Shipin2), EquipType::饰品);
  EXPECT_EQ(ItemManager::SwitchEquipTypeToEquipType(SwithchEquipType::Miji3), EquipType::武器);
}

TEST(ItemSellPrice, ByCountQualityAndKind) {
  GemstoneItem gems;
  gems.itemType = ItemType::宝石;
  gems.itemLevel = ItemLevel::稀有;
  gems.itemCount = 3;
  EXPECT_EQ(ItemManager::SellPrice(gems), 90);
  PropItem props;
  props.itemType = ItemType::道具;
  props.itemLevel = ItemLevel::传说;
  props.itemCount = 2;
  EXPECT_EQ(ItemManager::SellPrice(props), 60);
  props.itemType = static_cast<ItemType>(9);
  EXPECT_EQ(ItemManager::SellPrice(props), 0);
}

TEST_F(ItemCatalogue, Stacks) {
  PropItem pill = items_.CreatePropItem(1, 4);
  EXPECT_EQ(pill.itemId, 1);
  EXPECT_EQ(pill.itemCount, 4);
  EXPECT_EQ(pill.itemLevel, ItemLevel::高级);
  EXPECT_EQ(pill.itemType, ItemType::道具);
  EXPECT_FALSE(pill.isLocked);
  MijiItem manual = items_.CreateMijiItem(2, 1);
  EXPECT_EQ(manual.skillId, 77);
  EXPECT_EQ(manual.itemType, ItemType::秘籍);
  GemstoneItem gem = items_.CreateGemstoneItem(4, 2);
  EXPECT_EQ(gem.itemType, ItemType::宝石);
  EXPECT_EQ(gem.itemLevel, ItemLevel::稀有);

  std::unique_ptr<Item> stack = items_.CreateItem(4, 7);
  ASSERT_NE(dynamic_cast<GemstoneItem*>(stack.get()), nullptr);
  EXPECT_EQ(stack->itemCount, 7);
  ASSERT_NE(dynamic_cast<MijiItem*>(items_.CreateItem(2, 1).get()), nullptr);
  ASSERT_NE(dynamic_cast<PropItem*>(items_.CreateItem(1, 1).get()), nullptr);
}

TEST_F(ItemCatalogue, CreateItemMakesOnePieceAtTheCountsLevel) {
  Push({1});                                    // quality roll: 传说
  Push({0});                                    // main value
  Push({51});                                   // four random passives, not five
  for (int i = 0; i < 4; ++i) Push({1, 0, 0});  // normal pool, 攻击力, its roll
  std::unique_ptr<Item> item = items_.CreateItem(10, 30);
  auto* piece = dynamic_cast<EquipItem*>(item.get());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->itemLevel, ItemLevel::传说);
  EXPECT_EQ(piece->level, 30);
  EXPECT_EQ(piece->itemCount, 1);
  EXPECT_EQ(piece->randomPassives.size(), 4u);
  EXPECT_EQ(piece->slotDatas.size(), 3u);
  EXPECT_TRUE(random_.Exhausted());
}

TEST(EquipValueRange, BySlotAndLevel) {
  struct Case {
    EquipType type;
    int level, min, max;
  };
  const Case cases[] = {
      {EquipType::武器, 1, 5, 10},           {EquipType::武器, 6, 10, 20},
      {EquipType::武器, 50, 90, 100},        {EquipType::防具, 1, 1, 5},
      {EquipType::防具, 6, 5, 10},           {EquipType::防具, 11, 10, 15},
      {EquipType::鞋子, 1, 5, 10},           {EquipType::鞋子, 26, 10, 15},
      {EquipType::鞋子, 25, 5, 10},          {EquipType::饰品, 1, 1, 16},
      {EquipType::饰品, 6, 16, 32},          {EquipType::饰品, 10, 16, 32},
      {static_cast<EquipType>(7), 30, 0, 0},
  };
  for (const Case& c : cases) {
    ItemManager::ValueRange range = ItemManager::GetEqupoValueRange(c.type, c.level);
    EXPECT_EQ(range.min, c.min) << static_cast<int>(c.type) << " at " << c.level;
    EXPECT_EQ(range.max, c.max) << static_cast<int>(c.type) << " at " << c.level;
  }
}

TEST(EquipFixValue, QualityBandsOfTheRange) {
  engine::ScriptedRandom random;
  engine::ScopedRandomOverride scoped(random);
  // Quality 0 at level 1: 5..5, no draw, 5 + ceil(-0.5).
  EXPECT_EQ(ItemManager::GetFixValue(ItemLevel::普通, 1, EquipType::武器, 0, 0), 5);
  // Quality 5 at level 1: lo 9, hi 10, so always 9, then 9 + ceil(3.6).
  random.PushInt(INT_MAX);
  EXPECT_EQ(ItemManager::GetFixValue(ItemLevel::传说, 1, EquipType::武器, 0, 0), 13);
  // Quality 3 at level 6 (10..20): 14 to 15, plus ceil(v × 2 / 10).
  random.PushInt(INT_MIN);
  EXPECT_EQ(ItemManager::GetFixValue(ItemLevel::珍贵, 6, EquipType::武器, 0, 0), 17);
  random.PushInt(INT_MAX);
  EXPECT_EQ(ItemManager::GetFixValue(ItemLevel::珍贵, 6, EquipType::武器, 0, 0), 18);
  // The table's own bounds win over the slot range.
  random.PushInt(INT_MIN);
  EXPECT_EQ(ItemManager::GetFixValue(ItemLevel::稀有, 50, EquipType::防具, 3, 8), 5);
  EXPECT_TRUE(random.Exhausted());
}

TEST(EquipFixValue, ReversedTableBoundsGiveTheLowerOneWithoutADraw) {
  engine::ScriptedRandom random;
  engine::ScopedRandomOverride scoped(random);
  random.PushInt(12345);
  // lo = ceil(0.4 × -5 + 10) = 8 lies above hi = ceil(0.6 × -5 + 10) = 7.
  EXPECT_EQ(ItemManager::GetFixValue(ItemLevel::珍贵, 1, EquipType::武器, 10, 5), 10);
  EXPECT_FALSE(random.Exhausted());
}

TEST(EquipRandomCount, ByQuality) {
  struct Case {
    int quality;
    std::vector<int> draws;
    int count;
  };
  const Case cases[] = {
      {0, {}, 0},   {1, {}, 1},   {2, {50}, 2}, {2, {51}, 1}, {3, {50}, 3}, {3, {51}, 2},
      {4, {50}, 4}, {4, {51}, 3}, {5, {50}, 5}, {5, {51}, 4}, {6, {}, 0},   {-1, {}, 0},
  };
  for (const Case& c : cases) {
    engine::ScriptedRandom random;
    engine::ScopedRandomOverride scoped(random);
    for (int draw : c.draws) random.PushInt(draw);
    EXPECT_EQ(ItemManager::CreateRandomCount(Q(c.quality)), c.count) << c.quality;
    EXPECT_TRUE(random.Exhausted()) << c.quality;
  }
}

TEST(EquipSlotCount, ByQuality) {
  struct Case {
    int quality;
    std::vector<int> draws;
    int count;
  };
  const Case cases[] = {
      {0, {5}, 3},          {0, {6, 10}, 2},      {0, {6, 11, 40}, 1},  {0, {6, 11, 41}, 0}, {1, {10}, 3},
      {1, {11, 20}, 2},     {1, {11, 21, 60}, 1}, {1, {11, 21, 61}, 0}, {2, {20}, 3},        {2, {21, 40}, 2},
      {2, {21, 41, 80}, 1}, {2, {21, 41, 81}, 0}, {3, {40}, 3},         {3, {41, 60}, 2},    {3, {41, 61}, 1},
      {4, {80}, 3},         {4, {81}, 2},         {5, {}, 3},           {6, {}, 0},
  };
  for (const Case& c : cases) {
    engine::ScriptedRandom random;
    engine::ScopedRandomOverride scoped(random);
    for (int draw : c.draws) random.PushInt(draw);
    EXPECT_EQ(ItemManager::CreateSlotCount(Q(c.quality)), c.count) << c.quality;
    EXPECT_TRUE(random.Exhausted()) << c.quality;
  }
}

TEST_F(ItemCatalogue, RandomPassivePoolsBySlotAndFamily) {
  struct Case {
    AtkType atk;
    EquipType slot;
    std::vector<int> draws;  // pool coin (weapons other than 医术), index, value roll
    PassiveType kind;
  };
  const Case cases[] = {
      {AtkType::医术, EquipType::武器, {0, 0}, PassiveType::攻击力},
      {AtkType::医术, EquipType::武器, {19, 0}, PassiveType::逆火场暴击},
      {AtkType::暗器, EquipType::武器, {50, 21, 0}, PassiveType::反击},
      {AtkType::暗器, EquipType::武器, {51, 28, 0}, PassiveType::分裂箭},
      {AtkType::剑, EquipType::武器, {51, 28, 0}, PassiveType::溅射},
      {AtkType::剑, EquipType::武器, {50, 28, 0}, PassiveType::反击},
      {AtkType::剑, EquipType::防具, {20, 0}, PassiveType::受到异性攻击增加闪避},
      {AtkType::剑, EquipType::鞋子, {8, 0}, PassiveType::闪避},
      {AtkType::剑, EquipType::饰品, {32, 0}, PassiveType::附加真实伤害百分比},
  };
  for (const Case& c : cases) {
    Push({});
    for (int draw : c.draws) random_.PushInt(draw);
    std::optional<Passive> passive = ItemManager::CreateRandomPassive(c.atk, c.slot, 50, 100);
    ASSERT_TRUE(passive.has_value());
    EXPECT_EQ(passive->PassiveType, c.kind) << static_cast<int>(c.kind);
    EXPECT_TRUE(random_.Exhausted()) << static_cast<int>(c.kind);
  }
  EXPECT_FALSE(ItemManager::CreateRandomPassive(AtkType::剑, static_cast<EquipType>(7), 50, 100).has_value());
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, RandomPassiveValues) {
  // 攻击力 at level 50 rolls 50..100 at the given strength.
  Push({1, 0, INT_MAX});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::武器, 50, 100),
            (Passive{PassiveType::攻击力, 100}));
  Push({1, 0, 99});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::武器, 50, 120),
            (Passive{PassiveType::攻击力, 119}));
  // Ornaments roll at half strength: ceil(50 × 99 / 100).
  Push({1, 99});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::饰品, 50, 100),
            (Passive{PassiveType::攻击力, 50}));
  // Attack intervals, damage taken and revival time are rolled negative.
  Push({1, 3, 0});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::武器, 1, 100),
            (Passive{PassiveType::攻击间隔, -1}));
  Push({5, INT_MAX});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::防具, 20, 100),
            (Passive{PassiveType::减伤, -2}));
  Push({79, INT_MAX});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::饰品, 95, 100),
            (Passive{PassiveType::减少复活时间百分比, -19}));
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, ReversedPassiveBoundsGiveTheLowerOneWithoutADraw) {
  // Shoes at level 2: 移动速度 ranges (5, 1).
  Push({3, 777});
  EXPECT_EQ(ItemManager::CreateRandomPassive(AtkType::剑, EquipType::鞋子, 2, 100),
            (Passive{PassiveType::移动速度, 5}));
  EXPECT_FALSE(random_.Exhausted());
  EXPECT_EQ(ItemManager::CreatePassiveValue(PassiveType::移动速度, 5, 100), 5);
}

TEST_F(ItemCatalogue, InscriptionRollsAtTheNextTenAndHigherStrength) {
  EquipItem sword;
  sword.equipType = EquipType::武器;
  sword.atkType = AtkType::剑;
  sword.level = 41;  // rolled as level 50: 攻击力 50..100
  Push({1, 0, INT_MAX});
  EXPECT_EQ(items_.CreateIdentifyPassive(sword), (Passive{PassiveType::攻击力, 120}));
  EquipItem jade;
  jade.equipType = EquipType::饰品;
  jade.level = 41;
  Push({1, INT_MAX});
  EXPECT_EQ(items_.CreateIdentifyPassive(jade), (Passive{PassiveType::攻击力, 60}));
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, SlotPassiveRollsTheGemsValue) {
  Push({INT_MIN});
  // 攻击力百分比 (1..12) at gem level 3: ceil(11 × 0.3 + 1) = 5 to ceil(11 × 0.4 + 1) = 6.
  EXPECT_EQ(items_.CreateSlotPassive(4), (Passive{PassiveType::攻击力百分比, 5}));
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, QualityZeroPieceHasOneRollPerStep) {
  Push({100, 100, 1});  // sockets: 5 %, 10 % missed, 40 % hit
  std::optional<EquipItem> piece = items_.CreateEquipItem(10, ItemLevel::普通, 1);
  ASSERT_TRUE(piece.has_value());
  EXPECT_EQ(piece->itemId, 10);
  EXPECT_EQ(piece->itemType, ItemType::装备);
  EXPECT_EQ(piece->itemLevel, ItemLevel::普通);
  EXPECT_EQ(piece->itemCount, 1);
  EXPECT_FALSE(piece->isLocked);
  EXPECT_EQ(piece->level, 1);
  EXPECT_EQ(piece->equipType, EquipType::武器);
  EXPECT_EQ(piece->atkType, AtkType::剑);
  EXPECT_EQ(piece->identifyType, IdentifyType::未鉴定);
  EXPECT_EQ(piece->qianghuaLevel, 0);
  EXPECT_EQ(piece->fixValue, 5);
  EXPECT_TRUE(piece->randomPassives.empty());
  EXPECT_EQ(piece->slotDatas, std::vector<SlotData>(1));
  EXPECT_EQ(piece->identifyRoleId, 0);
  EXPECT_FALSE(piece->identifyPassive.has_value());
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, TablePassivesComeFirstThenRandomOnes) {
  Push({0});       // main value: 4 of 4..4
  Push({4, 1});    // table passives: 防御力 4, 减伤 1
  Push({50});      // two random passives
  Push({5, 2});    // 减伤 rolled 2 at level 20
  Push({0, 120});  // 生命值 rolled 120 at level 20
  Push({21, 40});  // two sockets
  std::optional<EquipItem> robe = items_.CreateEquipItem(11, ItemLevel::稀有, 20);
  ASSERT_TRUE(robe.has_value());
  EXPECT_EQ(robe->fixValue, 5);  // 4 + ceil(0.4)
  EXPECT_EQ(robe->randomPassives, (std::vector<Passive>{{PassiveType::防御力, 6},
                                                        {PassiveType::减伤, 2},
                                                        {PassiveType::减伤, -2},
                                                        {PassiveType::生命值, 120}}));
  EXPECT_EQ(robe->slotDatas.size(), 2u);
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, QualityZeroTablePassivesGetNoBonus) {
  ItemManager items;
  ASSERT_TRUE(items.InitFromText(Table({"11,长袍,,3,1,1#0#3#8#2&1&4"})));
  Push({4, 100, 100, 100});  // the main value 3..3 takes no draw
  std::optional<EquipItem> robe = items.CreateEquipItem(11, ItemLevel::普通, 20);
  ASSERT_TRUE(robe.has_value());
  EXPECT_EQ(robe->fixValue, 3);  // 3 + ceil(-0.3)
  EXPECT_EQ(robe->randomPassives, (std::vector<Passive>{{PassiveType::防御力, 4}}));
  EXPECT_TRUE(robe->slotDatas.empty());
  EXPECT_TRUE(random_.Exhausted());
}

TEST_F(ItemCatalogue, ContentOfPropsAndGems) {
  PropItem pill = items_.CreatePropItem(1, 1);
  EXPECT_EQ(items_.ItemContent(pill), "回复少许气血");
  GemstoneItem gem = items_.CreateGemstoneItem(4, 1);
  EXPECT_EQ(items_.ItemContent(gem), "镶嵌在装备上可提升<color=#A62A2A>攻击力百分比</color>属性");
  PropItem stranger;
  stranger.itemId = 99;
  EXPECT_EQ(items_.ItemContent(stranger), "");
  GemstoneItem notAGem;
  notAGem.itemId = 1;
  notAGem.itemType = ItemType::宝石;
  EXPECT_EQ(items_.ItemContent(notAGem), "");
}

TEST_F(ItemCatalogue, ContentOfManuals) {
  EXPECT_EQ(items_.ItemContent(items_.CreateMijiItem(2, 1)),
            "剑谱\n[剑法]\n记载着<color=#A62A2A>落英神剑</color>的武功秘籍\n一级");
  EXPECT_EQ(items_.ItemContent(items_.CreateMijiItem(3, 1)),
            "[心法][仅女性可习得]\n记载着<color=#A62A2A>玉女心经</color>的武功秘籍\n一级");
  // A manual whose skill is not in the skill table shows its own description only.
  EXPECT_EQ(items_.ItemContent(items_.CreateMijiItem(5, 1)), "残缺的秘籍");
  MijiItem notAManual;
  notAManual.itemId = 1;
  notAManual.itemType = ItemType::秘籍;
  EXPECT_EQ(items_.ItemContent(notAManual), "");
}

TEST_F(ItemCatalogue, ContentOfEquipment) {
  EquipItem sword;
  sword.itemId = 10;
  sword.itemType = ItemType::装备;
  sword.equipType = EquipType::武器;
  sword.fixValue = 10;
  sword.qianghuaLevel = 2;
  sword.randomPassives = {{PassiveType::暴击, 3}, {PassiveType::攻击间隔, -5}};
  sword.identifyRoleId = 1;
  sword.identifyPassive = Passive{PassiveType::命中, 20};
  sword.slotDatas = {SlotData{4, Passive{PassiveType::攻击力百分比, 5}}, SlotData{}};
  EXPECT_EQ(items_.ItemContent(sword),
            "普通的剑\n"
            "<color=#108600>攻击力 + 12</color>\n"
            "暴击 + 3%\n"
            "攻击间隔 - 0.5秒\n"
            "<color=#A6160F>命中 + 20(令狐冲)</color>\n"
            "<color=#B4007E>攻击力 + 5%</color>\n"
            "<color=#7B7878><孔槽></color>");

  EquipItem boots;
  boots.itemId = 14;
  boots.itemType = ItemType::装备;
  boots.equipType = EquipType::鞋子;
  boots.fixValue = 7;
  boots.identifyPassive = Passive{PassiveType::命中, 20};  // no hero bound: not shown
  EXPECT_EQ(items_.ItemContent(boots),
            "<color=" + ColorManager::QianghuaColorHtml(0) + ">移动速度 + 7</color>");

  PropItem notEquipment;
  notEquipment.itemId = 10;
  notEquipment.itemType = ItemType::装备;
  EXPECT_EQ(items_.ItemContent(notEquipment), "");
}

TEST_F(ItemCatalogue, WhoMayLearnAManual) {
  struct Case {
    int itemId, roleId;
    bool able;
  };
  const Case cases[] = {
      {2, 1, true},                    // 剑法 for a swordsman
      {2, 2, false},                   // 剑法 for a boxer
      {3, 2, true},                    // 心法 for women only
      {3, 1, false},  {6, 3, true},    // 剑法 for puppets only
      {6, 1, false},  {2, 99, false},  // unknown role
      {1, 1, false},                   // not a manual
      {5, 1, false},                   // unknown skill
      {1, 45, true},                   // the player's own character learns anything
      {99, 51, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(items_.AbleUse(c.itemId, c.roleId), c.able) << c.itemId << "/" << c.roleId;
}

}  // namespace

namespace {

class ShippedItems : public ShippedTables {};

// Every piece of the shipped table, in every quality and across the level range, comes out whole.
TEST_F(ShippedItems, EveryPieceGeneratesWithShownTexts) {
  const ItemManager& items = ItemManager::Instance();
  const PassiveManager& passives = PassiveManager::Instance();
  engine::Random random(7);
  engine::ScopedRandomOverride scoped(random);
  int pieces = 0;
  for (const auto& row : UnityUtils::LoadCsv("Item")) {
    int itemId = ParseCsvInt(row.at(0)).value_or(-1);
    SCOPED_TRACE("item " + std::to_string(itemId));
    ASSERT_TRUE(items.HasItem(itemId));
    EXPECT_FALSE(items.ItemIcon(itemId).empty());
    if (!dynamic_cast<const EquipItemData*>(items.GetItemData(itemId))) continue;
    for (int quality = 0; quality <= 5; ++quality) {
      for (int level : {1, 2, 9, 37, 85, 100}) {
        std::optional<EquipItem> piece = items.CreateEquipItem(itemId, Q(quality), level);
        ASSERT_TRUE(piece.has_value());
        ++pieces;
        EXPECT_GT(piece->fixValue, 0) << "quality " << quality << " level " << level;
        for (const Passive& passive : piece->randomPassives) {
          EXPECT_FALSE(passives.PassiveText(passive).empty()) << static_cast<int>(passive.PassiveType);
        }
        std::optional<Passive> inscription = items.CreateIdentifyPassive(*piece);
        ASSERT_TRUE(inscription.has_value());
        EXPECT_FALSE(passives.PassiveText(*inscription).empty());
        EXPECT_FALSE(items.ItemContent(*piece).empty());
      }
    }
  }
  EXPECT_GT(pieces, 0);
}

TEST_F(ShippedItems, EveryItemHasADescription) {
  const ItemManager& items = ItemManager::Instance();
  for (const auto& row : UnityUtils::LoadCsv("Item")) {
    int itemId = ParseCsvInt(row.at(0)).value_or(-1);
    std::unique_ptr<Item> item = items.CreateItem(itemId, 1);
    ASSERT_NE(item, nullptr) << itemId;
    if (item->itemType != ItemType::装备) {
      EXPECT_FALSE(items.ItemContent(*item).empty()) << itemId;
    }
  }
}

}  // namespace
