#include <array>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "engine/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

namespace {

constexpr const char* kDialog = "PromptLayer/ItemDialogWindow";
constexpr const char* kSell = "PromptLayer/ItemDialogWindow/Content/SellBtn";
constexpr const char* kLock = "PromptLayer/ItemDialogWindow/Content/LockBtn";
constexpr const char* kHelp = "PromptLayer/ItemDialogWindow/Content/Icon";
constexpr int kWood = 38;    // 木材, quality 0: 5 a piece
constexpr int kTicket = 68;  // 挑战帖, quality 1: 10 a piece
constexpr int kSword = 111;  // 青锋剑, equipment

class ItemDialogWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    EventManager::Instance().AddListener(EventText::RefreshItem,
                                         [this](std::string_view, const std::any&) { ++refreshes; });
  }
  engine::Vector2 PanelSize() {
    return driver_.Resolve("PromptLayer/ItemDialogWindow/Content")->rectTransform()->size();
  }
  int refreshes = 0;
};

TEST_F(ItemDialogWindowTest, ShowsKindNameAndTheButtonsTheCallerAllows) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Item>()> make;
    bool ableSell;
    const char* kind;
    bool help;
  };
  const Case cases[] = {
      {"prop, sellable", [] { return Stack(kWood, 2); }, true, "道具", false},
      {"prop, shown only", [] { return Stack(kWood, 2); }, false, "道具", false},
      {"equipment", [] { return Piece(kSword, 3); }, true, "装备", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows().ItemDialog(c.make(), c.ableSell);
    EXPECT_TRUE(driver_.IsVisible(kDialog));
    EXPECT_EQ(driver_.ReadText("PromptLayer/ItemDialogWindow/Content/ItemType"), c.kind);
    EXPECT_EQ(driver_.IsVisible(kSell), c.ableSell);
    EXPECT_EQ(driver_.IsVisible(kLock), c.ableSell);
    EXPECT_EQ(driver_.IsVisible(kHelp), c.help);
    EXPECT_FALSE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/LockIcon"));
    EXPECT_EQ(driver_.ReadText("PromptLayer/ItemDialogWindow/Content/LockBtn/Text"), "锁定");
  }
}

TEST_F(ItemDialogWindowTest, PanelGrowsWithALongDescriptionFromTheMinimumHeight) {
  windows().ItemDialog(Stack(kWood, 1), true);
  EXPECT_EQ(PanelSize(), (engine::Vector2{600, 870}));
  std::shared_ptr<Item> wood = Stack(kWood, 1);
  const std::string description = driver_.ReadText("PromptLayer/ItemDialogWindow/Content/Text").value_or("");
  ASSERT_FALSE(description.empty());

  // At a font this large the same description wraps past the minimum height.
  engine::Ref<engine::Text> text =
      driver_.Resolve("PromptLayer/ItemDialogWindow/Content/Text")->GetComponent<engine::Text>();
  text->SetFontSize(200);
  windows().ItemDialog(wood, true);
  const float height = text->preferredHeight();
  ASSERT_GT(height, 550);
  EXPECT_EQ(PanelSize(), (engine::Vector2{600, height + 320}));
  EXPECT_EQ(text->owner().rectTransform()->size(), (engine::Vector2{460, height}));
}

TEST_F(ItemDialogWindowTest, SellingRemovesTheEntryThenPaysAndSaves) {
  Stack(kWood, 4);
  std::shared_ptr<Item> tickets = Stack(kTicket, 3);
  S().jinqian = 100;
  windows().ItemDialog(tickets, true);
  Click(kSell);
  EXPECT_EQ(S().jinqian, 130);
  EXPECT_EQ(Game().ItemCount(kTicket), 0);
  EXPECT_EQ(Game().ItemCount(kWood), 4);
  EXPECT_FALSE(driver_.IsVisible(kDialog));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"出售成功，金钱 + 30"});
  EXPECT_EQ(refreshes, 1);
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, S());
}

// The base screen's money stays in view behind the bag: a sale shows there at once.
TEST_F(ItemDialogWindowTest, ASaleFromTheBagShowsOnTheBaseScreensMoney) {
  S().propItems.clear();
  Stack(kWood, 1);
  S().jinqian = 159;
  windows().ShowMain();
  driver_.Step();
  const std::string money = "Main/Windows/MainWindow/Header/Jinqian/Text";
  EXPECT_EQ(driver_.ReadText(money), "159");
  Click("Main/Windows/MainWindow/BarBox/Item");
  Click("Main/Windows/ItemWindow/Content/ItemContent/ItemItem1");
  Click(kSell);
  EXPECT_EQ(S().jinqian, 164);
  EXPECT_EQ(driver_.ReadText(money), "164");
}

// The lock stops the single sale and the sell-all alike; a refusal changes nothing and writes nothing.
TEST_F(ItemDialogWindowTest, ALockStopsEverySale) {
  std::shared_ptr<Item> wood = Stack(kWood, 4);
  windows().ItemDialog(wood, true);
  Click(kLock);
  EXPECT_TRUE(wood->isLocked);
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/LockIcon"));
  EXPECT_EQ(driver_.ReadText("PromptLayer/ItemDialogWindow/Content/LockBtn/Text"), "解锁");
  EXPECT_EQ(refreshes, 1);
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->propItems.size(), 1u);
  EXPECT_TRUE(saved->propItems[0]->isLocked);

  std::filesystem::remove(scratch_ / "Data.sys");
  const int money = S().jinqian;
  Click(kSell);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"物品锁定，无法出售"});
  EXPECT_TRUE(driver_.IsVisible(kDialog));
  EXPECT_EQ(Game().ItemCount(kWood), 4);
  EXPECT_EQ(S().jinqian, money);
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "Data.sys"));

  std::array<bool, 4> everyKind{true, true, true, true};
  std::array<bool, 6> everyQuality{true, true, true, true, true, true};
  Game().SellAllItems(everyKind, everyQuality);
  EXPECT_EQ(Game().ItemCount(kWood), 4);
  EXPECT_EQ(S().jinqian, money);

  // Unlocked again, it sells.
  Click(kLock);
  EXPECT_EQ(driver_.ReadText("PromptLayer/ItemDialogWindow/Content/LockBtn/Text"), "锁定");
  Click(kSell);
  EXPECT_EQ(S().jinqian, money + 20);
}

// A detail left open on an entry that has left the bag (used up, sold elsewhere) pays nothing.
TEST_F(ItemDialogWindowTest, AnEntryNoLongerInTheBagIsNotPaidFor) {
  std::shared_ptr<Item> wood = Stack(kWood, 4);
  windows().ItemDialog(wood, true);
  Game().RemoveItem(wood.get());
  const int money = S().jinqian;
  Click(kSell);
  EXPECT_EQ(S().jinqian, money);
  EXPECT_FALSE(driver_.IsVisible(kDialog));
  EXPECT_EQ(refreshes, 0);
}

TEST_F(ItemDialogWindowTest, HelpOpensTheEquipmentHelpAndBothOfItsClosesWork) {
  windows().ItemDialog(Piece(kSword, 3), true);
  Click(kHelp);
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemHelpWindow"));
  Click("PromptLayer/ItemHelpWindow/Content/CloseBtn");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/ItemHelpWindow"));
  windows().ItemHelpShow();
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/ItemHelpWindow"));
  EXPECT_TRUE(driver_.IsVisible(kDialog));
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kDialog));
}

}  // namespace
