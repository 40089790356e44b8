#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "PlayerTestSupport.h"
#include "data/PlayerHoldings.h"
#include "foundation/Param.h"

namespace {

constexpr int kWood = 38;       // prop, quality 0
constexpr int kToken = 37;      // prop, quality 2
constexpr int kManual = 401;    // manual, quality 2
constexpr int kGem = 301;       // gem, quality 0
constexpr int kTopGem = 309;    // gem, quality 5
constexpr int kIronFist = 101;  // equipment

class GameManagerBagTest : public PlayerTest {
 protected:
  std::shared_ptr<PropItem> Prop(int itemId, int count, bool locked = false) {
    auto stack = std::make_shared<PropItem>(ItemManager::Instance().CreatePropItem(itemId, count));
    stack->isLocked = locked;
    S().propItems.push_back(stack);
    return stack;
  }
  std::shared_ptr<EquipItem> Piece(ItemLevel quality, bool locked = false) {
    auto piece = std::make_shared<EquipItem>(*ItemManager::Instance().CreateEquipItem(kIronFist, quality, 5));
    piece->isLocked = locked;
    S().equipItems.push_back(piece);
    return piece;
  }
  std::optional<int> PropCount(int itemId) const {
    for (const auto& stack : S().propItems) {
      if (stack->itemId == itemId) return stack->itemCount;
    }
    return std::nullopt;
  }
};

struct StackCase {
  const char* what;
  std::optional<int> held;
  int added;
  std::optional<int> expected;  // none: no stack left
};

TEST_F(GameManagerBagTest, AddingToAStackCapsAndRemovesAtZero) {
  const StackCase cases[] = {
      {"fills up to the cap", 99998, 5, 99999},
      {"a plain add", 10, 5, 15},
      {"paying the whole stack removes it", 3, -3, std::nullopt},
      {"paying more than the stack removes it", 3, -10, std::nullopt},
      {"paying part of it", 10, -3, 7},
      {"paying with no stack changes nothing", std::nullopt, -3, std::nullopt},
      {"adding nothing with no stack changes nothing", std::nullopt, 0, std::nullopt},
      {"a new stack takes the count", std::nullopt, 5, 5},
      {"a new stack keeps to the cap", std::nullopt, 150000, 99999},
      {"a huge add does not wrap", 99999, INT_MAX, 99999},
      {"a huge payment does not wrap", 5, INT_MIN, std::nullopt},
  };
  for (const StackCase& c : cases) {
    S().propItems.clear();
    if (c.held) Prop(kWood, *c.held);
    Game().AddItem(kWood, c.added);
    EXPECT_EQ(PropCount(kWood), c.expected) << c.what;
    EXPECT_LE(S().propItems.size(), 1u) << c.what;
  }
}

TEST_F(GameManagerBagTest, EachKindGoesToItsOwnList) {
  Game().AddItem(kWood, 2);
  Game().AddItem(kManual, 3);
  Game().AddItem(kGem, 4);
  ASSERT_EQ(S().propItems.size(), 1u);
  ASSERT_EQ(S().mijiItems.size(), 1u);
  ASSERT_EQ(S().gemstoneItems.size(), 1u);
  EXPECT_EQ(S().mijiItems[0]->itemCount, 3);
  EXPECT_EQ(S().mijiItems[0]->skillId, 1);
  EXPECT_EQ(S().gemstoneItems[0]->itemLevel, ItemLevel::普通);
  EXPECT_FALSE(S().gemstoneItems[0]->isLocked);
  EXPECT_EQ(Game().ItemCount(kGem), 4);
}

TEST_F(GameManagerBagTest, AddingToTheFirstStackOfAnId) {
  auto first = Prop(kWood, 10);
  auto second = Prop(kWood, 20);
  Game().AddItem(kWood, 5);
  EXPECT_EQ(first->itemCount, 15);
  EXPECT_EQ(second->itemCount, 20);
  EXPECT_EQ(Game().ItemCount(kWood), 15);
}

TEST_F(GameManagerBagTest, AnUnknownItemIsIgnored) {
  Game().AddItem(9999, 5);
  Game().AddItem(0, 5);
  EXPECT_TRUE(S().propItems.empty());
  EXPECT_TRUE(S().equipItems.empty());
}

TEST_F(GameManagerBagTest, AnEquipmentCountIsTheLevelOfOnePiece) {
  Game().AddItem(kIronFist, 20);
  ASSERT_EQ(S().equipItems.size(), 1u);
  EXPECT_EQ(S().equipItems[0]->level, 20);
  EXPECT_EQ(S().equipItems[0]->itemId, kIronFist);
  EXPECT_EQ(Game().ItemCount(kIronFist), 0) << "equipment is never counted";
}

TEST_F(GameManagerBagTest, ItemCountOfIdsWithoutAStack) {
  Prop(kWood, 7);
  EXPECT_EQ(Game().ItemCount(kWood), 7);
  EXPECT_EQ(Game().ItemCount(kToken), 0);
  EXPECT_EQ(Game().ItemCount(0), 0);
  EXPECT_EQ(Game().ItemCount(-5), 0);
  EXPECT_EQ(Game().ItemCount(9999), 0);
}

TEST_F(GameManagerBagTest, MoneyStaysWithinItsRange) {
  struct Case {
    int held;
    int64_t added;
    int expected;
  };
  const Case cases[] = {
      {300, -500, 0},
      {Param::Infinity, 1, Param::Infinity},
      {100, 50, 150},
      {100, -100, 0},
      {Param::Infinity - 5, INT_MAX, Param::Infinity},
      {10, INT_MIN, 0},
      {10, INT64_MAX / 2, Param::Infinity},
  };
  for (const Case& c : cases) {
    S().jinqian = c.held;
    Game().AddJinqian(c.added);
    EXPECT_EQ(S().jinqian, c.expected) << c.held << " + " << c.added;
  }
}

TEST_F(GameManagerBagTest, TheCatalogueReadsHoldingsThroughTheBinding) {
  S().jinqian = 1234;
  Prop(kWood, 9);
  EXPECT_EQ(PlayerHoldings::HeldJinqian(), 1234);
  EXPECT_EQ(PlayerHoldings::HeldItemCount(kWood), 9);
}

TEST_F(GameManagerBagTest, RemoveItemTakesThatEntryOnly) {
  auto first = Prop(kWood, 10);
  auto second = Prop(kWood, 20);
  auto piece = Piece(ItemLevel::普通);
  EXPECT_TRUE(Game().RemoveItem(second.get()));
  EXPECT_TRUE(Game().RemoveItem(piece.get()));
  EXPECT_FALSE(Game().RemoveItem(nullptr));
  // Gone already: nothing else goes with it.
  EXPECT_FALSE(Game().RemoveItem(second.get()));
  ASSERT_EQ(S().propItems.size(), 1u);
  EXPECT_EQ(S().propItems[0], first);
  EXPECT_TRUE(S().equipItems.empty());
}

TEST_F(GameManagerBagTest, GetItemsListsOneKindInBagOrder) {
  auto a = Prop(kWood, 1);
  auto b = Prop(kToken, 1);
  Piece(ItemLevel::普通);
  auto props = Game().GetItems(ItemType::道具);
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[0], a);
  EXPECT_EQ(props[1], b);
  EXPECT_EQ(Game().GetItems(ItemType::装备).size(), 1u);
  EXPECT_TRUE(Game().GetItems(static_cast<ItemType>(9)).empty());
}

TEST_F(GameManagerBagTest, TidyingSortsByQualityAndSaves) {
  Prop(kWood, 1);
  Prop(kToken, 1);
  Piece(ItemLevel::高级);
  Piece(ItemLevel::传说);
  Piece(ItemLevel::普通);
  Game().Zhengli();
  EXPECT_EQ(S().propItems[0]->itemId, kToken);
  EXPECT_EQ(S().equipItems[0]->itemLevel, ItemLevel::传说);
  EXPECT_EQ(S().equipItems[1]->itemLevel, ItemLevel::高级);
  EXPECT_EQ(S().equipItems[2]->itemLevel, ItemLevel::普通);
  EXPECT_TRUE(SaveManager::Instance().HasSave());
}

TEST_F(GameManagerBagTest, SellingAllOfOneQualityKeepsLockedAndOtherEntries) {
  S().jinqian = 0;
  auto wood = Prop(kWood, 10);
  auto lockedWood = Prop(kWood, 3, true);
  auto token = Prop(kToken, 1);
  Game().AddItem(kGem, 4);
  auto plain = Piece(ItemLevel::普通);
  auto lockedPlain = Piece(ItemLevel::普通, true);
  auto rare = Piece(ItemLevel::稀有);
  const int64_t expected = ItemManager::SellPrice(*wood) + ItemManager::SellPrice(*S().gemstoneItems[0]) +
                           ItemManager::SellPrice(*plain);

  Game().SellAllItems({true, true, true, true}, {true, false, false, false, false, false});

  EXPECT_EQ(S().propItems, (std::vector<std::shared_ptr<PropItem>>{lockedWood, token}));
  EXPECT_TRUE(S().gemstoneItems.empty());
  EXPECT_EQ(S().equipItems, (std::vector<std::shared_ptr<EquipItem>>{lockedPlain, rare}));
  EXPECT_EQ(S().jinqian, expected);
  EXPECT_EQ(feedback_.prompts, std::vector<std::string>{"出售成功，银两 + " + std::to_string(expected)});
}

TEST_F(GameManagerBagTest, SellingOnlyTheTickedKinds) {
  Prop(kWood, 10);
  Piece(ItemLevel::普通);
  Game().SellAllItems({false, false, false, true}, {true, true, true, true, true, true});
  EXPECT_EQ(S().propItems.size(), 1u);
  EXPECT_TRUE(S().equipItems.empty());
}

TEST_F(GameManagerBagTest, SellingNothingStillSaysSo) {
  Prop(kWood, 10, true);
  Game().SellAllItems({true, true, true, true}, {true, true, true, true, true, true});
  EXPECT_EQ(feedback_.prompts, std::vector<std::string>{"出售成功，银两 + 0"});
  EXPECT_EQ(S().jinqian, 100);
}

TEST_F(GameManagerBagTest, ASaleBeyondTheMoneyCapIsSummedIn64Bits) {
  S().jinqian = 0;
  auto gem = ItemManager::Instance().CreateGemstoneItem(kTopGem, Param::ItemMaxCount);
  int64_t expected = 0;
  for (int i = 0; i < 400; ++i) {
    S().gemstoneItems.push_back(std::make_shared<GemstoneItem>(gem));
    expected += ItemManager::SellPrice(gem);
  }
  ASSERT_GT(expected, INT_MAX);
  Game().SellAllItems({false, false, true, false}, {false, false, false, false, false, true});
  EXPECT_EQ(S().jinqian, Param::Infinity);
  EXPECT_EQ(feedback_.prompts.back(), "出售成功，银两 + " + std::to_string(expected));
}

TEST_F(GameManagerBagTest, WhoMayWearAnInscribedPiece) {
  auto piece = Piece(ItemLevel::普通);
  PropItem wood = ItemManager::Instance().CreatePropItem(kWood, 1);
  struct Case {
    int inscribedFor;
    int wearer;
    bool able;
  };
  const Case cases[] = {
      {0, 12, true}, {45, 12, true}, {51, 3, true}, {12, 12, true}, {12, 13, false}, {12, 45, false},
  };
  for (const Case& c : cases) {
    piece->identifyRoleId = c.inscribedFor;
    EXPECT_EQ(Game().AbleEquip(piece.get(), c.wearer), c.able) << c.inscribedFor << " worn by " << c.wearer;
  }
  EXPECT_TRUE(Game().AbleEquip(nullptr, 12));
  EXPECT_TRUE(Game().AbleEquip(&wood, 12));
}

TEST_F(GameManagerBagTest, AutomaticSaleFollowsTheSettings) {
  S().setting.autoSellLevel1 = true;
  S().setting.autoSellLevel5 = true;
  const bool expected[] = {false, true, false, false, false, true};
  for (int quality = 0; quality < 6; ++quality) {
    EXPECT_EQ(Game().ItemLevelIsAutoSell(static_cast<ItemLevel>(quality)), expected[quality]) << quality;
  }
  EXPECT_FALSE(Game().ItemLevelIsAutoSell(static_cast<ItemLevel>(6)));
}

TEST_F(GameManagerBagTest, TheBattleSpeedFollowsTheChoice) {
  EXPECT_EQ(Game().CurrentTimeScale(), 1);
  Game().ChangeJiasu();
  EXPECT_EQ(Game().CurrentTimeScale(), 2);
}

TEST_F(GameManagerBagTest, BeforeAGameIsInstalledNothingHappens) {
  Game().SetSave(nullptr);
  Game().AddItem(kWood, 5);
  Game().AddJinqian(100);
  Game().SellAllItems({true, true, true, true}, {true, true, true, true, true, true});
  EXPECT_EQ(Game().ItemCount(kWood), 0);
  EXPECT_EQ(Game().Jinqian(), 0);
  EXPECT_TRUE(Game().RoleList(EquipWindowSortType::默认排序).empty());
  EXPECT_EQ(Game().CurrentTimeScale(), 1);
}

TEST_F(GameManagerBagTest, ANewGameIsWrittenAtOnce) {
  Game().CreateNewSave();
  ASSERT_NE(Game().Save(), nullptr);
  EXPECT_EQ(S().jinqian, 100);
  EXPECT_TRUE(SaveManager::Instance().HasSave());
}

TEST_F(GameManagerBagTest, PlayerRolesFollowTheWeaponFamily) {
  for (int family = 0; family < 7; ++family) {
    EXPECT_EQ(Game().PlayerRoleId(static_cast<AtkType>(family)), 45 + family);
  }
  EXPECT_EQ(Game().PlayerRoleId(static_cast<AtkType>(7)), 0);
}

}  // namespace
