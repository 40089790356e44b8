#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/EquipItem.h"

namespace {

constexpr const char* kBag = "Main/Windows/ItemWindow";
constexpr const char* kPage = "Main/Windows/ItemWindow/Content/Page/PageText";
constexpr const char* kNext = "Main/Windows/ItemWindow/Content/Page/NextPage";
constexpr const char* kPre = "Main/Windows/ItemWindow/Content/Page/PrePage";
constexpr const char* kSellAll = "Main/Windows/ItemWindow/Window/SellAllWindow";
constexpr const char* kAutoSell = "PromptLayer/SettingWindow/AutoSellWindow";

std::string Cell(int i) {
  return std::string(kBag) + "/Content/ItemContent/ItemItem" + std::to_string(i);
}
std::string Nav(const char* nav) {
  return std::string(kBag) + "/Content/NavBox/" + nav;
}
std::string SellAllPart(const std::string& part) {
  return std::string(kSellAll) + "/Content/" + part;
}

class ItemWindowTest : public ScreenTest {
 protected:
  void Open() {
    windows().ShowMain();
    windows().ItemWindow();
    driver_.Step();
  }
  // The names the fourteen cells show ("" for an empty cell).
  std::vector<std::string> CellNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 14; ++i) {
      const std::string name = Cell(i) + "/ItemName";
      names.push_back(driver_.IsVisible(name) ? driver_.ReadPlainText(name).value_or("?") : "");
    }
    return names;
  }
  static std::vector<std::string> Names(std::vector<std::string> shown) {
    shown.resize(14);
    return shown;
  }
  std::shared_ptr<Item> Equip(int itemId, ItemLevel level, bool locked = false) {
    std::shared_ptr<Item> piece = Piece(itemId, 1);
    piece->itemLevel = level;
    piece->isLocked = locked;
    return piece;
  }
  void Tick(const std::string& toggle) {
    engine::DriverResult result = driver_.Toggle(toggle);
    ASSERT_TRUE(result) << toggle << ": " << result.message;
  }
};

TEST_F(ItemWindowTest, AnEmptyTabShowsTenPagesOfEmptyCellsAndThePageStaysWithinThem) {
  S().propItems.clear();
  Open();
  EXPECT_TRUE(driver_.IsVisible(kBag));
  EXPECT_EQ(driver_.ReadText(kPage), "1 / 10");
  EXPECT_EQ(CellNames(), Names({}));
  for (int i = 0; i < 11; ++i) Click(kNext);
  EXPECT_EQ(driver_.ReadText(kPage), "10 / 10");
  Click(kPre);
  EXPECT_EQ(driver_.ReadText(kPage), "9 / 10");
}

TEST_F(ItemWindowTest, EachTabShowsItsKindInBagOrderAndStartsAtPageOne) {
  S().propItems.clear();
  Stack(38, 5);  // 木材
  Stack(68, 1);  // 挑战帖
  Stack(401, 1);
  Stack(301, 2);
  Equip(101, ItemLevel::普通);
  Open();
  Click(kNext);
  struct Case {
    const char* nav;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"NavEquip", {"铁拳套"}},
      {"NavGemstone", {"一级赤焰石 x 2"}},
      {"NavMiji", {"《狮子吼》"}},
      {"NavProp", {"木材 x 5", "挑战帖"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nav);
    Click(Nav(c.nav));
    EXPECT_EQ(driver_.ReadText(kPage), "1 / 10");
    EXPECT_EQ(CellNames(), Names(c.names));
  }
}

// A kind holds more than the bag shows: the 141st entry has no cell.
TEST_F(ItemWindowTest, EntriesPastTheBagsSizeAreNotShown) {
  for (int i = 0; i < 140; ++i) Equip(101, ItemLevel::普通);
  Equip(102, ItemLevel::普通);
  Open();
  Click(Nav("NavEquip"));
  for (int i = 0; i < 9; ++i) Click(kNext);
  EXPECT_EQ(driver_.ReadText(kPage), "10 / 10");
  EXPECT_EQ(CellNames(), std::vector<std::string>(14, "铁拳套"));
  Click(kNext);
  EXPECT_EQ(CellNames(), std::vector<std::string>(14, "铁拳套"));
}

TEST_F(ItemWindowTest, TappingAnItemOpensItsDetailWithSellingAndLocking) {
  S().propItems.clear();
  Stack(38, 5);
  Open();
  Click(Cell(1));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow"));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/SellBtn"));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/LockBtn"));
  // A sale from the detail refreshes the bag.
  Click("PromptLayer/ItemDialogWindow/Content/SellBtn");
  EXPECT_EQ(CellNames(), Names({}));
}

TEST_F(ItemWindowTest, TidyingPutsTheHighestQualityFirstOnEveryTabAndSaves) {
  S().propItems.clear();
  Stack(38, 1);  // 普通
  Stack(68, 1);  // 高级
  Equip(101, ItemLevel::普通);
  Equip(101, ItemLevel::传说);
  Equip(101, ItemLevel::稀有);
  Open();
  Click(std::string(kBag) + "/Content/ItemBox/ZhengliBtn");
  EXPECT_EQ(Toasts().back(), "整理成功");
  EXPECT_EQ(CellNames(), Names({"挑战帖", "木材"}));
  std::vector<ItemLevel> levels;
  for (const auto& piece : Game().GetItems(ItemType::装备)) levels.push_back(piece->itemLevel);
  EXPECT_EQ(levels, (std::vector<ItemLevel>{ItemLevel::传说, ItemLevel::稀有, ItemLevel::普通}));
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->propItems.front()->itemId, 68);
}

TEST_F(ItemWindowTest, SellAllRefusesWithoutAKindThenWithoutAQualityAndSellsNothing) {
  struct Case {
    const char* name;
    std::vector<const char*> ticks;
    const char* toast;
  };
  const Case cases[] = {
      {"nothing ticked", {}, "请选择出售物品类型"},
      {"a quality only", {"Content2/Level0"}, "请选择出售物品类型"},
      {"a kind only", {"Content1/Equip"}, "请选择出售物品等级"},
  };
  Equip(101, ItemLevel::普通);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().setting = Setting{};
    const int money = S().jinqian;
    Open();
    Click(std::string(kBag) + "/Content/ItemBox/SellAllBtn");
    for (const char* tick : c.ticks) Tick(SellAllPart(tick));
    Click(SellAllPart("SellAllBtn"));
    EXPECT_EQ(Toasts().back(), c.toast);
    EXPECT_EQ(S().jinqian, money);
    EXPECT_EQ(Game().GetItems(ItemType::装备).size(), 1u);
    EXPECT_TRUE(driver_.IsVisible(kSellAll));
    Click(SellAllPart("Btn"));
  }
}

TEST_F(ItemWindowTest, SellingAllEquipmentOfTheCommonQualityKeepsLockedPiecesAndTheRest) {
  S().jinqian = 100;
  Equip(101, ItemLevel::普通);
  Equip(101, ItemLevel::普通, true);
  Equip(102, ItemLevel::高级);
  Equip(101, ItemLevel::普通);
  S().propItems.clear();
  Stack(38, 2);  // a common consumable: not ticked
  Open();
  Click(Nav("NavEquip"));
  Click(std::string(kBag) + "/Content/ItemBox/SellAllBtn");
  Tick(SellAllPart("Content1/Equip"));
  Tick(SellAllPart("Content2/Level0"));
  Click(SellAllPart("SellAllBtn"));
  // Two common pieces at 1 × (0 + 1) × 5 each.
  EXPECT_EQ(S().jinqian, 110);
  EXPECT_EQ(Toasts().back(), "出售成功，银两 + 10");
  std::vector<std::pair<ItemLevel, bool>> left;
  for (const auto& piece : Game().GetItems(ItemType::装备))
    left.emplace_back(piece->itemLevel, piece->isLocked);
  EXPECT_EQ(left,
            (std::vector<std::pair<ItemLevel, bool>>{{ItemLevel::普通, true}, {ItemLevel::高级, false}}));
  EXPECT_EQ(Game().ItemCount(38), 2);
  // The window closed and the bag's open tab shows what is left; the base screen the money.
  EXPECT_FALSE(driver_.IsVisible(kSellAll));
  EXPECT_EQ(CellNames().size(), 14u);
  EXPECT_TRUE(driver_.IsVisible(Cell(2) + "/ItemName"));
  EXPECT_FALSE(driver_.IsVisible(Cell(3) + "/ItemName"));
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "110");
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->jinqian, 110);
  EXPECT_EQ(saved->equipItems.size(), 2u);
}

TEST_F(ItemWindowTest, ClosingTheSellAllWindowKeepsItsTicksForTheNextOpening) {
  Open();
  Click(std::string(kBag) + "/Content/ItemBox/SellAllBtn");
  Tick(SellAllPart("Content1/Miji"));
  Tick(SellAllPart("Content2/Level3"));
  Click(SellAllPart("Btn"));
  EXPECT_TRUE(S().setting.sellAllMiji);
  EXPECT_TRUE(S().setting.sellAllLevel3);
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->setting.sellAllMiji);
  EXPECT_TRUE(saved->setting.sellAllLevel3);
  EXPECT_FALSE(saved->setting.sellAllEquip);

  Click(std::string(kBag) + "/Content/ItemBox/SellAllBtn");
  for (const char* part : {"Content1/Miji", "Content2/Level3"})
    EXPECT_TRUE(driver_.Resolve(SellAllPart(part))->GetComponent<engine::Toggle>()->isOn()) << part;
  for (const char* part : {"Content1/Prop", "Content1/Equip", "Content2/Level0", "Content2/Level5"})
    EXPECT_FALSE(driver_.Resolve(SellAllPart(part))->GetComponent<engine::Toggle>()->isOn()) << part;
}

TEST_F(ItemWindowTest, AutomaticSaleSwitchesAreTheQualitiesABattleSellsAndCloseSaves) {
  S().setting.autoSellLevel1 = true;
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/AutoSell");
  EXPECT_TRUE(driver_.IsVisible(kAutoSell));
  const std::string level = std::string(kAutoSell) + "/Content/Content2/Level";
  EXPECT_TRUE(driver_.Resolve(level + "1")->GetComponent<engine::Toggle>()->isOn());
  Tick(level + "1");
  Tick(level + "4");
  EXPECT_FALSE(Game().ItemLevelIsAutoSell(ItemLevel::高级));
  EXPECT_TRUE(Game().ItemLevelIsAutoSell(ItemLevel::绝世));
  Click(std::string(kAutoSell) + "/Content/Btn");
  EXPECT_FALSE(driver_.IsVisible(kAutoSell));
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->setting.autoSellLevel1);
  EXPECT_TRUE(saved->setting.autoSellLevel4);
}

}  // namespace
