#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/InputField.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"

namespace {

constexpr const char* kDuihuan = "Main/Windows/DuihuanWindow";
constexpr const char* kCount = "Main/Windows/DuihuanWindow/DuihuanCountWindow";
constexpr const char* kField = "Main/Windows/DuihuanWindow/DuihuanCountWindow/Content/InputField";
constexpr const char* kCost = "Main/Windows/DuihuanWindow/DuihuanCountWindow/Content/Desc";
constexpr const char* kExchange = "Main/Windows/DuihuanWindow/DuihuanCountWindow/Content/DuihuanBtn";
constexpr const char* kXunfang = "Main/Windows/XunfangWindow";
constexpr const char* kXunfangCells = "Main/Windows/XunfangWindow/Content/ScrollView/Viewport/Content/";
constexpr const char* kHeader = "duihuanId,duihuanType,createId,itemId,itemCount,jinqian,yuanbao,isDefault\n";
constexpr int kWood = 38;    // 木材
constexpr int kTicket = 68;  // 挑战帖
constexpr int kHide = 50;    // 兽皮

std::string DuihuanCell(int i) {
  return std::string(kDuihuan) + "/Content/Content/DuihuanItem" + std::to_string(i);
}

class DuihuanWindowTest : public ScreenTest {
 protected:
  void Offers(const std::string& rows) {
    ASSERT_TRUE(DuihuanManager::Instance().InitFromText(kHeader + rows));
  }
  void Open(DuihuanType type) {
    windows().ShowMain();
    windows().DuihuanWindowShow(type);
    driver_.Step();
  }
  // Opens the count pop-up of cell i with the count typed in.
  void Count(int cell, const std::string& typed) {
    Click(DuihuanCell(cell) + "/Content/Btn");
    ASSERT_TRUE(driver_.IsVisible(kCount));
    driver_.Resolve(kField)->GetComponent<engine::InputField>()->SetText(typed);
  }
  std::string Field() { return driver_.Resolve(kField)->GetComponent<engine::InputField>()->text(); }
  std::vector<std::string> CellNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 6; ++i) {
      names.push_back(driver_.IsVisible(DuihuanCell(i) + "/Content")
                          ? *driver_.ReadText(DuihuanCell(i) + "/Content/Name")
                          : "");
    }
    return names;
  }
};

TEST_F(DuihuanWindowTest, TheMerchantsTitleAndDefaultOffersFollowTheKind) {
  Open(DuihuanType::物品);
  EXPECT_EQ(driver_.ReadText(std::string(kDuihuan) + "/Content/Title/Text"), "兑 换");
  EXPECT_EQ(CellNames(), (std::vector<std::string>{"挑战帖", "下品强化石", "精铁", "", "", ""}));
  EXPECT_EQ(driver_.ReadText(DuihuanCell(1) + "/Content/Desc"), "金钱：300");
  EXPECT_EQ(driver_.ReadText(DuihuanCell(3) + "/Content/Desc"), "木材: 5金钱：100");
  EXPECT_FALSE(driver_.IsVisible(DuihuanCell(4) + "/Content"));
  EXPECT_TRUE(driver_.IsVisible(DuihuanCell(4)));
  Open(DuihuanType::秘籍);
  EXPECT_EQ(driver_.ReadText(std::string(kDuihuan) + "/Content/Title/Text"), "神秘商人");
}

TEST_F(DuihuanWindowTest, AnOfferWithoutMoneyShowsOnlyItsItemCost) {
  Offers("1,1,68,38,4,0,0,1\n");
  Open(DuihuanType::物品);
  EXPECT_EQ(driver_.ReadText(DuihuanCell(1) + "/Content/Desc"), "木材: 4");
}

// Seven offers make two pages; each arrow shows only while there is a page on its side.
TEST_F(DuihuanWindowTest, SevenOffersMakeTwoPagesAndTheArrowsHideAtTheEnds) {
  Game().AddDuihuanId(67);
  Open(DuihuanType::秘籍);
  const std::string left = std::string(kDuihuan) + "/Content/LeftArrow";
  const std::string right = std::string(kDuihuan) + "/Content/RightArrow";
  const std::string page = std::string(kDuihuan) + "/Content/PageText/Text";
  EXPECT_EQ(driver_.ReadText(page), "1 / 2");
  EXPECT_FALSE(driver_.IsVisible(left));
  EXPECT_TRUE(driver_.IsVisible(right));
  Click(right);
  EXPECT_EQ(driver_.ReadText(page), "2 / 2");
  EXPECT_TRUE(driver_.IsVisible(left));
  EXPECT_FALSE(driver_.IsVisible(right));
  EXPECT_EQ(CellNames(), (std::vector<std::string>{"《旋风斩》", "", "", "", "", ""}));
  Click(left);
  EXPECT_EQ(driver_.ReadText(page), "1 / 2");
}

TEST_F(DuihuanWindowTest, TheIconShowsTheItemWithoutSelling) {
  Open(DuihuanType::物品);
  Click(DuihuanCell(1) + "/Content/Image");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow"));
  EXPECT_EQ(driver_.ReadPlainText("PromptLayer/ItemDialogWindow/Content/ItemName"), "挑战帖");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/SellBtn"));
}

TEST_F(DuihuanWindowTest, PlusCountsUpMinusStopsAtOneAndTheCostFollowsTheCount) {
  Offers("1,1,68,38,2,50,0,1\n");
  S().jinqian = 120;
  S().propItems.clear();
  Stack(kWood, 3);
  Open(DuihuanType::物品);
  Click(DuihuanCell(1) + "/Content/Btn");
  EXPECT_EQ(Field(), "1");
  EXPECT_EQ(driver_.ReadText(std::string(kCount) + "/Content/DuihuanName"), "挑战帖");
  EXPECT_EQ(driver_.ReadText(kCost), "木材: <color=green>3</color> / 2金钱：<color=green>120</color> / 50");
  const std::string add = std::string(kField) + "/AddBtn";
  const std::string jian = std::string(kField) + "/JianBtn";
  Click(add);
  Click(add);
  EXPECT_EQ(Field(), "3");
  EXPECT_EQ(driver_.ReadText(kCost), "木材: <color=red>3</color> / 6金钱：<color=red>120</color> / 150");
  for (int i = 0; i < 4; ++i) Click(jian);
  EXPECT_EQ(Field(), "1");
  // Text that is no count shows the cost of one.
  for (const char* typed : {"", "0", "x"}) {
    driver_.Resolve(kField)->GetComponent<engine::InputField>()->SetText(typed);
    EXPECT_EQ(driver_.ReadText(kCost), "木材: <color=green>3</color> / 2金钱：<color=green>120</color> / 50")
        << typed;
  }
}

// The field takes nine digits: the largest count costs more than 32 bits hold, and shows so.
TEST_F(DuihuanWindowTest, TheLargestCountShowsItsTrueCostAndPlusStopsThere) {
  Offers("1,1,68,38,3,34,0,1\n");
  S().jinqian = 120;
  S().propItems.clear();
  Open(DuihuanType::物品);
  Count(1, "999999999");
  const std::string cost =
      "木材: <color=red>0</color> / 2999999997金钱：<color=red>120</color> / 33999999966";
  EXPECT_EQ(driver_.ReadText(kCost), cost);
  Click(std::string(kField) + "/AddBtn");
  EXPECT_EQ(Field(), "999999999");
  EXPECT_EQ(driver_.ReadText(kCost), cost);
  Click(std::string(kField) + "/JianBtn");
  EXPECT_EQ(Field(), "999999998");
}

TEST_F(DuihuanWindowTest, TheCountFieldTakesDigitsOnly) {
  Offers("1,1,68,0,0,50,0,1\n");
  S().jinqian = 120;
  Open(DuihuanType::物品);
  Count(1, "");
  ASSERT_TRUE(driver_.Type(kField, "x3"));
  EXPECT_EQ(Field(), "3");
  EXPECT_EQ(driver_.ReadText(kCost), "金钱：<color=red>120</color> / 150");
  ASSERT_TRUE(driver_.Type(kField, "个-1"));
  EXPECT_EQ(Field(), "31");
}

TEST_F(DuihuanWindowTest, ExchangingThreeOfAnOfferPaysThreeTimesItsCostAndSaves) {
  Offers("1,1,68,38,2,50,0,1\n");
  S().jinqian = 150;
  S().propItems.clear();
  Stack(kWood, 6);
  Open(DuihuanType::物品);
  Count(1, "3");
  Click(kExchange);
  EXPECT_EQ(Game().ItemCount(kTicket), 3);
  EXPECT_EQ(Game().ItemCount(kWood), 0);
  EXPECT_EQ(S().jinqian, 0);
  EXPECT_EQ(Toasts().back(), "挑战帖 兑换成功");
  EXPECT_FALSE(driver_.IsVisible(kCount));
  EXPECT_TRUE(driver_.IsVisible(kDuihuan));
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Jinqian/Text"), "0");
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->jinqian, 0);
  // The pop-up opens with a count of one again.
  Click(DuihuanCell(1) + "/Content/Btn");
  EXPECT_EQ(Field(), "1");
}

// Checks in order: a count of nothing does nothing, then a broken cost, the stack's limit, the
// paid item, the money. A refusal pays nothing.
TEST_F(DuihuanWindowTest, RefusalsComeInTheirOrderAndPayNothing) {
  struct Case {
    const char* name;
    const char* row;
    int tickets, wood, money;
    const char* typed;
    const char* toast;  // null: nothing happens
  };
  const Case cases[] = {
      {"count of zero", "1,1,68,38,2,50,0,1\n", 0, 0, 0, "0", nullptr},
      {"not a number", "1,1,68,38,2,50,0,1\n", 0, 0, 0, "abc", nullptr},
      {"a negative cost in the table", "1,1,68,38,-2,50,0,1\n", 0, 100, 100, "1", "数据异常"},
      {"the stack would pass its limit", "1,1,68,38,2,50,0,1\n", Param::ItemMaxCount - 2, 0, 0, "3",
       "挑战帖 数量已达上限"},
      {"a count no stack can hold", "1,1,68,38,2,50,0,1\n", 0, 0, 0, "999999999", "挑战帖 数量已达上限"},
      {"too little wood and money", "1,1,68,38,2,50,0,1\n", 0, 3, 0, "2", "木材 数量不足"},
      {"too little money", "1,1,68,38,2,50,0,1\n", 0, 4, 99, "2", "金钱不足"},
      {"a money-only offer without the money", "1,1,68,0,0,300,0,1\n", 0, 0, 299, "1", "金钱不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offers(c.row);
    S().propItems.clear();
    if (c.tickets > 0) Stack(kTicket, c.tickets);
    if (c.wood > 0) Stack(kWood, c.wood);
    S().jinqian = c.money;
    const std::vector<std::string> before = Toasts();
    Open(DuihuanType::物品);
    Count(1, c.typed);
    Click(kExchange);
    if (c.toast) {
      EXPECT_EQ(Toasts().back(), c.toast);
    } else {
      EXPECT_EQ(Toasts(), before);
    }
    EXPECT_EQ(Game().ItemCount(kTicket), c.tickets);
    EXPECT_EQ(Game().ItemCount(kWood), c.wood);
    EXPECT_EQ(S().jinqian, c.money);
    EXPECT_TRUE(driver_.IsVisible(kCount));
  }
}

class XunfangWindowTest : public ScreenTest {
 protected:
  void Open() {
    windows().ShowMain();
    windows().XunfangWindowShow();
    driver_.Step();
  }
  std::string Cell(int i) { return std::string(kXunfangCells) + "XunfangItem" + std::to_string(i); }
  int ShownCells() {
    engine::Ref<engine::GameObject> content = driver_.Resolve(kXunfangCells);
    int shown = 0;
    for (int i = 0; i < content->childCount(); ++i) shown += content->GetChild(i)->activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(XunfangWindowTest, OffersShowTheirRoleKindAndCost) {
  Game().AddDuihuanId(1);   // hero 3 for 3 keepsakes and 500
  Game().AddDuihuanId(21);  // building 7 (its troop 28) for 20 hides and 1000
  Open();
  EXPECT_EQ(ShownCells(), 2);
  EXPECT_EQ(driver_.ReadText(Cell(1) + "/Name/Text"), "燕南飞");
  EXPECT_EQ(driver_.ReadText(Cell(1) + "/Icon/Text"), "侠\n客");
  EXPECT_EQ(driver_.ReadText(Cell(1) + "/Desc"), "燕南飞的信物: 3金钱：500");
  EXPECT_EQ(driver_.ReadText(Cell(2) + "/Name/Text"), "獒犬");
  EXPECT_EQ(driver_.ReadText(Cell(2) + "/Icon/Text"), "部\n队");
  EXPECT_EQ(driver_.ReadText(Cell(2) + "/Desc"), "兽皮: 20金钱：1000");
  Click(Cell(2) + "/RoleImage");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/RoleWindow"));
}

TEST_F(XunfangWindowTest, RecruitingAHeroPaysAddsHimAndTakesTheOfferOffTheList) {
  Game().AddDuihuanId(1);
  Stack(37, 3);
  S().jinqian = 600;
  Open();
  Click(Cell(1) + "/Btn");
  EXPECT_TRUE(Game().HaveXiake(3));
  EXPECT_EQ(Toasts().back(), "燕南飞 加入我方");
  EXPECT_EQ(Game().ItemCount(37), 0);
  EXPECT_EQ(S().jinqian, 100);
  EXPECT_EQ(ShownCells(), 0);
  EXPECT_TRUE(driver_.IsVisible(kXunfang));
  EXPECT_EQ(driver_.ReadText("Main/Windows/MainWindow/Header/Xiake"), "侠客：2");
  std::unique_ptr<Save> saved = SavedOnDisk();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->roles.size(), 1u);
}

// The troop comes with building its building; recruiting unlocks the building and says so.
TEST_F(XunfangWindowTest, RecruitingATroopUnlocksItsBuildingAndLeavesAMessage) {
  Game().AddDuihuanId(21);
  Stack(kHide, 25);
  S().jinqian = 1000;
  S().messages.clear();
  windows().ShowMain();
  Open();
  Click(Cell(1) + "/Btn");
  EXPECT_TRUE(Game().UnlockBuild(7));
  EXPECT_FALSE(Game().HaveBudui(28));
  EXPECT_EQ(S().messages, (std::vector<int32_t>{30000007}));
  EXPECT_EQ(Toasts().back(), "獒犬 加入我方，可在扩建中将部队激活");
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/MainWindow/Main/BtnBox/Message/Point"));
  EXPECT_EQ(Game().ItemCount(kHide), 5);
  EXPECT_EQ(S().jinqian, 0);
  EXPECT_EQ(ShownCells(), 0);
}

TEST_F(XunfangWindowTest, RefusalsComeInTheirOrderAndPayNothing) {
  struct Case {
    const char* name;
    int offer;
    int hides, money;
    std::function<void()> before;
    const char* toast;
  };
  const Case cases[] = {
      {"too few hides and no money", 21, 19, 0, [] {}, "兽皮 数量不足"},
      {"hides but too little money", 21, 20, 999, [] {}, "金钱不足"},
      {"building unlocked already", 21, 20, 1000, [] { Game().AddUnlockBuildId(7); }, "獒犬 无法重复兑换"},
      {"troop owned already", 21, 20, 1000, [] { Game().AddBudui(28); }, "獒犬 无法重复兑换"},
      {"hero owned already", 11, 0, 10000,
       [] {
         Stack(51, 10);
         Game().AddXiake(13);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::Instance().SetSave(SaveManager::Instance().CreateNewSave());
    Game().AddDuihuanId(c.offer);
    if (c.hides > 0) Stack(kHide, c.hides);
    S().jinqian = c.money;
    c.before();
    const int keepsakes = Game().ItemCount(51);
    Open();
    // The offer of an owned hero is off the list; its click still comes to the window.
    EventManager::Instance().Emit(EventText::XunfangItemClick, c.offer);
    EXPECT_EQ(Toasts().back(), c.toast ? c.toast : RoleManager::Instance().RoleName(13) + " 无法重复兑换");
    EXPECT_EQ(Game().ItemCount(kHide), c.hides);
    EXPECT_EQ(Game().ItemCount(51), keepsakes);
    EXPECT_EQ(S().jinqian, c.money);
  }
}

TEST_F(XunfangWindowTest, AnOfferOfAnotherKindDoesNothing) {
  S().jinqian = 1000;
  Open();
  EventManager::Instance().Emit(EventText::XunfangItemClick, 31);  // an item exchange
  EventManager::Instance().Emit(EventText::XunfangItemClick, 9999);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(S().jinqian, 1000);
}

}  // namespace
