#include <memory>
#include <string>
#include <vector>

#include "DuanzaoFixture.h"
#include "data/PassiveManager.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"

namespace {

constexpr int kGem1 = 301;  // level 1, socketing and removal 200 money, tool 32
constexpr int kGem4 = 304;  // level 4, merged with item 88 and 500 money each
constexpr int kGem5 = 305;
constexpr int kTopGem = 309;
constexpr int kTool = 32;

class DuanzaoGemsTest : public DuanzaoTest {
 protected:
  std::string Row(int index) { return kBox + "XiangqianDialog/Content/SlotItem" + std::to_string(index); }
  // Opens the socketing tab on the first piece listed.
  void OpenSockets() {
    // A refusal leaves its small window open; its backdrop closes it.
    for (const char* small : {"XiangqianWindow", "ZaichuWindow"}) {
      if (driver_.IsVisible(kSmall + small)) TapScreen(kBesidePanels);
    }
    Open();
    Tab("XianqianBtn");
    Click(Cell(1));
  }
  // A piece of three sockets whose first holds a level-1 gem.
  std::shared_ptr<EquipItem> SocketedPiece() {
    auto piece = MakePiece(ItemLevel::普通, 0, 3);
    piece->slotDatas[0] = SlotData{kGem1, Passive{PassiveType::攻击力, 5}};
    return piece;
  }
  void Pay(int tools, int jinqian) {
    Hold(kTool, tools);
    S().jinqian = jinqian;
  }
  engine::Vector2 DialogSize() {
    return driver_.Resolve(kBox + "XiangqianDialog")->rectTransform()->sizeDelta();
  }
};

TEST_F(DuanzaoGemsTest, SocketRowsOrTheNoSocketNotice) {
  MakePiece(ItemLevel::普通, 0, 0);
  OpenSockets();
  EXPECT_TRUE(driver_.IsVisible(kBox + "XiangqianDialog/XiangqianText"));
  EXPECT_EQ(Text(kBox + "XiangqianDialog/XiangqianText"), "当前装备没有可以镶嵌宝石的孔槽");
  EXPECT_FALSE(driver_.IsVisible(kBox + "XiangqianDialog/Content"));
  EXPECT_EQ(DialogSize(), (engine::Vector2{350, 450}));

  S().equipItems.clear();
  SocketedPiece();
  OpenSockets();
  EXPECT_FALSE(driver_.IsVisible(kBox + "XiangqianDialog/XiangqianText"));
  EXPECT_EQ(Text(Row(1) + "/Text"), PassiveManager::Instance().PassiveText(PassiveType::攻击力, 5));
  EXPECT_EQ(Text(Row(1) + "/Btn/Text"), "摘除");
  EXPECT_EQ(Text(Row(2) + "/Text"), "<孔槽>");
  EXPECT_EQ(Text(Row(3) + "/Btn/Text"), "选择");
  // 60 × 3 + 70 = 250, raised to 450.
  EXPECT_EQ(DialogSize(), (engine::Vector2{350, 450}));

  // Rows are reused; a piece of fewer sockets hides the others.
  S().equipItems.clear();
  MakePiece(ItemLevel::普通, 0, 1);
  OpenSockets();
  EXPECT_TRUE(driver_.IsVisible(Row(1)));
  EXPECT_FALSE(driver_.IsVisible(Row(2)));
  EXPECT_EQ(driver_.Resolve(kBox + "XiangqianDialog/Content")->childCount(), 3);
}

TEST_F(DuanzaoGemsTest, SocketingAGemPickedFromTheBag) {
  auto piece = MakePiece(ItemLevel::普通, 0, 2);
  Stack(kGem1, 2);
  S().jinqian = 250;
  OpenSockets();
  Click(Row(2) + "/Btn");
  ASSERT_TRUE(driver_.IsVisible("PromptLayer/ItemListWindow"));
  Click("PromptLayer/ItemListWindow/Content/ItemBox/ItemItem1");
  EXPECT_TRUE(driver_.IsVisible(kSmall + "XiangqianWindow"));
  const ItemManager& items = ItemManager::Instance();
  EXPECT_EQ(Text(kSmall + "XiangqianWindow/Content/EquipName"), items.ItemNameWithColor(*piece));
  EXPECT_EQ(Text(kSmall + "XiangqianWindow/Content/Text/Text"),
            "使用宝石：" + items.ItemNameWithColor(kGem1) + "\n金钱：<color=green>250</color> / 200");
  Click(kSmall + "XiangqianWindow/Content/Btn");
  ASSERT_TRUE(piece->slotDatas[1].passive.has_value());
  EXPECT_EQ(piece->slotDatas[1].itemId, kGem1);
  EXPECT_EQ(LastToast(), "镶嵌成功 " + PassiveManager::Instance().PassiveText(*piece->slotDatas[1].passive));
  EXPECT_EQ(Game().ItemCount(kGem1), 1);
  EXPECT_EQ(S().jinqian, 50);
  EXPECT_FALSE(driver_.IsVisible(kSmall + "XiangqianWindow"));
  EXPECT_EQ(Text(Row(2) + "/Btn/Text"), "摘除");
  EXPECT_EQ(SavedOnDisk()->equipItems[0]->slotDatas[1].itemId, kGem1);
}

TEST_F(DuanzaoGemsTest, SocketingRefusesInItsOrderAndPaysNothing) {
  const std::string gem = ItemManager::Instance().ItemName(kGem1);
  struct Case {
    const char* name;
    int slot;
    int gems;
    int jinqian;
    std::string toast;
  };
  const Case cases[] = {
      {"no socket chosen", -1, 0, 0, "请选择孔槽"},
      {"no gem held", 0, 0, 0, gem + "数量不足"},
      {"too little money", 0, 1, 199, "金钱数量不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().equipItems.clear();
    auto piece = MakePiece(ItemLevel::普通, 0, 1);
    Hold(kGem1, c.gems);
    S().jinqian = c.jinqian;
    OpenSockets();
    if (c.slot >= 0) Window().XiangqianWindowShow(kGem1, c.slot);
    MarkToasts();
    Window().Xiangqian();
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(piece->slotDatas[0].itemId, 0);
    EXPECT_EQ(Game().ItemCount(kGem1), c.gems);
    EXPECT_EQ(S().jinqian, c.jinqian);
  }
}

TEST_F(DuanzaoGemsTest, RemovalRefusesInItsOrderAndPaysNothing) {
  const std::string tool = ItemManager::Instance().ItemName(kTool);
  struct Case {
    const char* name;
    int slot;
    int tools;
    int jinqian;
    std::string toast;
  };
  const Case cases[] = {
      {"no socket chosen", -1, 0, 0, "请选择孔槽"},
      {"an empty socket", 1, 0, 0, "没有可摘除的宝石"},
      {"no tool", 0, 0, 5000, tool + "数量不足"},
      {"too little money", 0, 1, 199, "金钱数量不足"},
  };
  for (bool safe : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(safe ? "safe: " : "by chance: ") + c.name);
      S().equipItems.clear();
      auto piece = SocketedPiece();
      Pay(c.tools, c.jinqian);
      OpenSockets();
      if (c.slot >= 0) Window().ZaichuWindowShow(c.slot);
      MarkToasts();
      if (safe) {
        Window().Zaichu2();
        driver_.Wait(0.2f);
      } else {
        Window().Zaichu();
      }
      EXPECT_EQ(LastToast(), c.toast);
      EXPECT_EQ(piece->slotDatas[0].itemId, kGem1);
      EXPECT_EQ(Game().ItemCount(kTool), c.tools);
      EXPECT_EQ(S().jinqian, c.jinqian);
      EXPECT_EQ(Game().ItemCount(kGem1), 0);
    }
  }
}

// Removal by chance always empties the socket and pays; the gem comes back when the roll of 1 to
// 100 is at most 50.
TEST_F(DuanzaoGemsTest, RemovalByChanceKeepsTheGemOnHalfTheRolls) {
  const std::string gem = ItemManager::Instance().ItemName(kGem1);
  struct Case {
    int draw;
    int gemsAfter;
    std::string toast;
  };
  const Case cases[] = {{50, 1, "摘除成功，" + gem + " <color=green>完好无损</color>"},
                        {51, 0, "摘除成功，" + gem + " <color=red>损坏</color>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    S().equipItems.clear();
    Hold(kGem1, 0);
    auto piece = SocketedPiece();
    Pay(1, 300);
    engine::ScriptedRandom random;
    random.PushInt(c.draw);
    engine::ScopedRandomOverride scoped(random);
    OpenSockets();
    Click(Row(1) + "/Btn");
    ASSERT_TRUE(driver_.IsVisible(kSmall + "ZaichuWindow"));
    const ItemManager& items = ItemManager::Instance();
    EXPECT_EQ(Text(kSmall + "ZaichuWindow/Content/Text/Text"),
              "摘取宝石：" + items.ItemNameWithColor(kGem1) + "\n" + items.ItemName(kTool) +
                  "：<color=green>1</color> / 1\n金钱：<color=green>300</color> / 200");
    Click(kSmall + "ZaichuWindow/Content/Btn");
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(piece->slotDatas[0], SlotData{});
    EXPECT_EQ(Game().ItemCount(kTool), 0);
    EXPECT_EQ(S().jinqian, 100);
    EXPECT_EQ(Game().ItemCount(kGem1), c.gemsAfter);
    EXPECT_FALSE(driver_.IsVisible(kSmall + "ZaichuWindow"));
    EXPECT_EQ(Text(Row(1) + "/Btn/Text"), "选择");
    EXPECT_EQ(SavedOnDisk()->equipItems[0]->slotDatas[0].itemId, 0);
  }
}

// The safe removal costs what the chance removal costs, always returns the gem, and comes 0.1 s
// after the video's reward (at once for a VIP player).
TEST_F(DuanzaoGemsTest, SafeRemovalAfterTheVideoAlwaysReturnsTheGem) {
  auto piece = SocketedPiece();
  Pay(1, 300);
  OpenSockets();
  Click(Row(1) + "/Btn");
  Click(kSmall + "ZaichuWindow/Content/AdBtn");
  EXPECT_EQ(piece->slotDatas[0].itemId, kGem1);
  EXPECT_EQ(S().jinqian, 300);
  ASSERT_TRUE(driver_.Wait(0.1f));
  EXPECT_EQ(piece->slotDatas[0], SlotData{});
  EXPECT_EQ(Game().ItemCount(kGem1), 1);
  EXPECT_EQ(Game().ItemCount(kTool), 0);
  EXPECT_EQ(S().jinqian, 100);
  EXPECT_EQ(LastToast(),
            "摘除成功，" + ItemManager::Instance().ItemName(kGem1) + " <color=green>完好无损</color>");
  EXPECT_FALSE(driver_.IsVisible(kSmall + "ZaichuWindow"));
  EXPECT_EQ(SavedOnDisk()->equipItems[0]->slotDatas[0].itemId, 0);
}

// What the player does between the tap and the removal cannot make it free or move it to
// another piece: it acts on the piece and socket of the tap and checks the costs again.
TEST_F(DuanzaoGemsTest, SafeRemovalActsOnThePieceOfTheTapAndChecksItsCostsAgain) {
  auto first = SocketedPiece();
  auto second = SocketedPiece();
  Pay(1, 300);
  OpenSockets();
  Click(Row(1) + "/Btn");
  Click(kSmall + "ZaichuWindow/Content/AdBtn");
  // The player closes the removal window and taps another piece before the removal comes.
  TapScreen(kBesidePanels);
  Click(Cell(2));
  ASSERT_EQ(Window().CurrentItem(), second);
  ASSERT_EQ(first->slotDatas[0].itemId, kGem1);
  ASSERT_TRUE(driver_.Wait(0.1f));
  EXPECT_EQ(first->slotDatas[0], SlotData{});
  EXPECT_EQ(second->slotDatas[0].itemId, kGem1);
  EXPECT_EQ(Game().ItemCount(kGem1), 1);

  // The money is spent before the removal comes: refused, nothing paid, the gem stays.
  Pay(1, 300);
  Click(Row(1) + "/Btn");
  Click(kSmall + "ZaichuWindow/Content/AdBtn");
  S().jinqian = 150;
  MarkToasts();
  ASSERT_TRUE(driver_.Wait(0.1f));
  EXPECT_EQ(LastToast(), "金钱数量不足");
  EXPECT_EQ(second->slotDatas[0].itemId, kGem1);
  EXPECT_EQ(Game().ItemCount(kTool), 1);
  EXPECT_EQ(S().jinqian, 150);
  EXPECT_EQ(Game().ItemCount(kGem1), 1);

  // The gem is taken out by chance first: the late removal finds nothing and does nothing.
  S().jinqian = 1000;
  Hold(kTool, 2);
  Click(kSmall + "ZaichuWindow/Content/AdBtn");
  Click(kSmall + "ZaichuWindow/Content/Btn");
  const int gemsAfterChance = Game().ItemCount(kGem1);
  ASSERT_TRUE(driver_.Wait(0.1f));
  EXPECT_EQ(Game().ItemCount(kTool), 1);
  EXPECT_EQ(S().jinqian, 800);
  EXPECT_EQ(Game().ItemCount(kGem1), gemsAfterChance);
}

// A piece sold between the tap and the removal gives no gem back.
TEST_F(DuanzaoGemsTest, SafeRemovalOfAPieceNoLongerOwnedDoesNothing) {
  auto piece = SocketedPiece();
  Pay(1, 300);
  OpenSockets();
  Click(Row(1) + "/Btn");
  Click(kSmall + "ZaichuWindow/Content/AdBtn");
  Game().RemoveItem(piece.get());
  ASSERT_TRUE(driver_.Wait(0.1f));
  EXPECT_EQ(piece->slotDatas[0].itemId, kGem1);
  EXPECT_EQ(Game().ItemCount(kGem1), 0);
  EXPECT_EQ(Game().ItemCount(kTool), 1);
  EXPECT_EQ(S().jinqian, 300);
}

TEST_F(DuanzaoGemsTest, TheMergeCountStaysAtLeastOneAndTheTopGemCannotMerge) {
  Stack(kGem4, 5);
  Stack(kTopGem, 3);
  Open();
  Tab("HechengBtn");
  Click(Cell(1));
  EXPECT_TRUE(driver_.IsVisible(kBox + "HechengDialog/Count"));
  EXPECT_EQ(Text(kBox + "HechengDialog/Count/Text"), "1");
  Click(kBox + "HechengDialog/Count/JianBtn");
  EXPECT_EQ(Text(kBox + "HechengDialog/Count/Text"), "1");
  Click(kBox + "HechengDialog/Count/AddBtn");
  EXPECT_EQ(Window().hechengCount(), 2);
  EXPECT_EQ(Text(kBox + "HechengDialog/Text"), DuanzaoManager::Instance().HechengContent(kGem4, 2));
  // 5 gems held, 6 needed.
  MarkToasts();
  Click(kBox + "HechengDialog/Btn");
  EXPECT_EQ(LastToast(), ItemManager::Instance().ItemName(kGem4) + "数量不足");
  EXPECT_EQ(Game().ItemCount(kGem4), 5);

  Click(Cell(2));
  EXPECT_EQ(Window().hechengCount(), 1);
  EXPECT_EQ(Text(kBox + "HechengDialog/Text"), "宝石到达最高等级，无法再进行合成。");
  EXPECT_FALSE(driver_.IsVisible(kBox + "HechengDialog/Count"));
  EXPECT_FALSE(driver_.IsVisible(kBox + "HechengDialog/Btn"));
  MarkToasts();
  Window().HechengClick();
  EXPECT_EQ(LastToast(), "宝石到达最高等级，无法再进行合成。");
  EXPECT_EQ(Game().ItemCount(kTopGem), 3);
}

// Two merges of level-4 gems: 6 gems, 2 of item 88 and 2 × 500 money for 2 level-5 gems.
TEST_F(DuanzaoGemsTest, MergingRefusesInItsOrderThenMakesTheGems) {
  const ItemManager& items = ItemManager::Instance();
  struct Case {
    const char* name;
    int gems;
    int mergeItems;
    int jinqian;
    std::string toast;
  };
  const Case cases[] = {
      {"too few gems, nothing else", 5, 0, 0, items.ItemName(kGem4) + "数量不足"},
      {"too few merge items", 6, 1, 5000, items.ItemName(88) + "数量不足"},
      {"too little money", 6, 2, 999, "金钱数量不足"},
      {"enough of everything", 6, 2, 1000, "合成成功 " + items.ItemName(kGem5) + " x 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(kGem4, c.gems);
    Hold(88, c.mergeItems);
    Hold(kGem5, 0);
    S().jinqian = c.jinqian;
    Open();
    Tab("HechengBtn");
    Click(Cell(1));
    Click(kBox + "HechengDialog/Count/AddBtn");
    MarkToasts();
    Click(kBox + "HechengDialog/Btn");
    EXPECT_EQ(LastToast(), c.toast);
    const bool merged = c.toast.starts_with("合成成功");
    EXPECT_EQ(Game().ItemCount(kGem4), merged ? 0 : c.gems);
    EXPECT_EQ(Game().ItemCount(88), merged ? 0 : c.mergeItems);
    EXPECT_EQ(S().jinqian, merged ? 0 : c.jinqian);
    EXPECT_EQ(Game().ItemCount(kGem5), merged ? 2 : 0);
    EXPECT_EQ(driver_.IsVisible(kBox + "HechengDialog"), !merged);
    if (merged) {
      EXPECT_FALSE(driver_.IsVisible(kBox + "ItemDialog"));
      const std::unique_ptr<::Save> saved = SavedOnDisk();
      ASSERT_EQ(saved->gemstoneItems.size(), 1u);
      EXPECT_EQ(saved->gemstoneItems[0]->itemId, kGem5);
      EXPECT_EQ(saved->gemstoneItems[0]->itemCount, 2);
    }
  }
}

}  // namespace
