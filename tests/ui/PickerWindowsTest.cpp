#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

namespace {

constexpr const char* kItemList = "PromptLayer/ItemListWindow";
constexpr const char* kPageText = "PromptLayer/ItemListWindow/Content/Page/PageText";
constexpr const char* kPrePage = "PromptLayer/ItemListWindow/Content/Page/PrePage";
constexpr const char* kNextPage = "PromptLayer/ItemListWindow/Content/Page/NextPage";
constexpr const char* kRoleList = "PromptLayer/RoleListWindow";
constexpr const char* kRoleCells = "PromptLayer/RoleListWindow/Content/ScrollView/Viewport/Content";
constexpr const char* kGetItem = "PromptLayer/GetItemWindow";
constexpr const char* kRewardCells = "PromptLayer/GetItemWindow/Content/Content";
constexpr int kSword = 111;

std::string ItemCell(int i) {
  return "PromptLayer/ItemListWindow/Content/ItemBox/ItemItem" + std::to_string(i);
}

class PickerWindowsTest : public ScreenTest {
 protected:
  // count pieces of equipment, each of its own level (1, 2, ...) so a cell tells which it shows.
  static std::vector<std::shared_ptr<Item>> Pieces(int count) {
    std::vector<std::shared_ptr<Item>> pieces;
    for (int i = 1; i <= count; ++i) pieces.push_back(Piece(kSword, i));
    return pieces;
  }
  int FilledItemCells() {
    int filled = 0;
    for (int i = 1; i <= 16; ++i) filled += driver_.IsVisible(ItemCell(i) + "/ItemName") ? 1 : 0;
    return filled;
  }
  int ActiveChildren(const char* path) {
    engine::Ref<engine::GameObject> parent = driver_.Resolve(path);
    int active = 0;
    for (int i = 0; i < parent->childCount(); ++i) active += parent->GetChild(i)->activeSelf() ? 1 : 0;
    return active;
  }
};

TEST_F(PickerWindowsTest, ItemPickerPagesSixteenAndClampsThePage) {
  std::vector<std::shared_ptr<Item>> twenty = Pieces(20);
  windows().ItemList({}, {});
  EXPECT_EQ(driver_.ReadText(kPageText), "1 / 1");
  EXPECT_EQ(FilledItemCells(), 0);
  EXPECT_TRUE(driver_.IsVisible(ItemCell(16)));

  windows().ItemList(twenty, {});
  EXPECT_EQ(driver_.ReadText(kPageText), "1 / 2");
  EXPECT_EQ(FilledItemCells(), 16);
  driver_.Step();
  Click(kNextPage);
  EXPECT_EQ(driver_.ReadText(kPageText), "2 / 2");
  EXPECT_EQ(FilledItemCells(), 4);
  EXPECT_EQ(driver_.ReadPlainText(ItemCell(1) + "/ItemName"), "青锋剑");
  Click(kNextPage);
  EXPECT_EQ(driver_.ReadText(kPageText), "2 / 2");
  Click(kPrePage);
  Click(kPrePage);
  EXPECT_EQ(driver_.ReadText(kPageText), "1 / 2");
  EXPECT_EQ(FilledItemCells(), 16);

  // The page is kept between openings, clamped to the pages the new list has.
  Click(kNextPage);
  Click("PromptLayer/ItemListWindow/Content/CloseBtn");
  windows().ItemList(twenty, {});
  EXPECT_EQ(driver_.ReadText(kPageText), "2 / 2");
  twenty.resize(10);
  windows().ItemList(twenty, {});
  EXPECT_EQ(driver_.ReadText(kPageText), "1 / 1");
  EXPECT_EQ(FilledItemCells(), 10);
}

// Pages shown: max(1, ceil(count / 16)); the page is clamped to them, so turning past either end
// stays put.
TEST_F(PickerWindowsTest, ItemPickerPageTextsForEachCount) {
  struct Case {
    int count;
    int nextTaps;
    const char* page;
    int filled;
  };
  const Case cases[] = {{0, 0, "1 / 1", 0},   {1, 3, "1 / 1", 1},  {16, 1, "1 / 1", 16}, {17, 1, "2 / 2", 1},
                        {32, 5, "2 / 2", 16}, {33, 2, "3 / 3", 1}, {33, 0, "1 / 3", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " items, " + std::to_string(c.nextTaps) + " taps");
    windows().ItemList(Pieces(c.count), {});
    for (int i = 0; i < 4; ++i) Click(kPrePage);
    for (int i = 0; i < c.nextTaps; ++i) Click(kNextPage);
    EXPECT_EQ(driver_.ReadText(kPageText), c.page);
    EXPECT_EQ(FilledItemCells(), c.filled);
    S().equipItems.clear();
  }
}

TEST_F(PickerWindowsTest, ItemPickerHandsThePickedEntryOverAndCloses) {
  std::vector<std::shared_ptr<Item>> pieces = Pieces(18);
  std::vector<std::shared_ptr<Item>> picked;
  auto action = [&picked](std::shared_ptr<Item> item) { picked.push_back(item); };
  windows().ItemList(pieces, action);
  driver_.Step();
  Click(kNextPage);
  Click(ItemCell(2));
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], pieces[17]);
  EXPECT_FALSE(driver_.IsVisible(kItemList));

  // Something that is not an item reaches the action as null.
  windows().ItemList(pieces, action);
  EventManager::Instance().Emit(EventText::ItemListWindowItemClick, 7);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[1], nullptr);

  // Closing without a pick runs nothing.
  windows().ItemList(pieces, action);
  TapScreen(kBesidePanels);
  EXPECT_FALSE(driver_.IsVisible(kItemList));
  EXPECT_EQ(picked.size(), 2u);
}

TEST_F(PickerWindowsTest, RolePickerReusesItsCellsAndHandsThePickedRoleOver) {
  for (int id : {3, 4, 5}) Game().AddXiake(id);
  std::vector<std::shared_ptr<Role>> roles = Game().RoleList(EquipWindowSortType::默认排序);
  ASSERT_EQ(roles.size(), 4u);
  std::shared_ptr<Role> picked;
  windows().RoleList(roles, [&picked](std::shared_ptr<Role> role) { picked = role; });
  EXPECT_EQ(ActiveChildren(kRoleCells), 4);
  engine::Ref<engine::GameObject> cells = driver_.Resolve(kRoleCells);
  EXPECT_EQ(driver_.ReadText(std::string(kRoleCells) + "/RoleItem2/Name/Text"), "燕南飞");

  windows().RoleList({roles[2], roles[3]}, [&picked](std::shared_ptr<Role> role) { picked = role; });
  EXPECT_EQ(ActiveChildren(kRoleCells), 2);
  EXPECT_EQ(cells->childCount(), 4);
  driver_.Step();
  Click(std::string(kRoleCells) + "/RoleItem2");
  EXPECT_EQ(picked, roles[3]);
  EXPECT_FALSE(driver_.IsVisible(kRoleList));
  windows().RoleList(roles, {});
  EXPECT_EQ(cells->childCount(), 4);
}

TEST_F(PickerWindowsTest, RoleCardShowsTheRoleOrTheEnemyRowWithItsSkills) {
  const ::RoleData* row = RoleManager::Instance().RoleData(1);
  ASSERT_TRUE(row);
  windows().RoleWindowShow(1);
  EXPECT_EQ(driver_.ReadText("PromptLayer/RoleWindow/Content/Xiake/RoleName"), "林若雪");
  EXPECT_EQ(driver_.ReadText("PromptLayer/RoleWindow/Content/Xiake/Menpai/Text"),
            MenpaiManager::Instance().MenpaiName(row->menpaiId));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/RoleWindow/Content/Xiake/GenderType/Nv"));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/RoleWindow/Content/Xiake/AtkType/Yishu"));
  driver_.Step();
  Click("PromptLayer/RoleWindow/Content/Xiake/Skill/SkillItem2");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/SkillDialogWindow"));
  EXPECT_EQ(driver_.ReadText("PromptLayer/SkillDialogWindow/Content/SkillName"),
            SkillManager::Instance().SkillName(row->skill2));
  Click("PromptLayer/SkillDialogWindow/Content/CloseBtn");

  // An enemy row names its own skills; their levels are not shown.
  LevelItemData enemy;
  enemy.RoleId = 52;
  enemy.skillId1 = row->skill3;
  enemy.skilllv1 = 4;
  windows().RoleWindowShow(enemy);
  EXPECT_EQ(driver_.ReadText("PromptLayer/RoleWindow/Content/Xiake/RoleName"), "山贼喽罗");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/RoleWindow/Content/Xiake/Skill/SkillItem2/SkillIcon"));
  driver_.Step();
  Click("PromptLayer/RoleWindow/Content/Xiake/Skill/SkillItem1");
  EXPECT_EQ(driver_.ReadText("PromptLayer/SkillDialogWindow/Content/SkillName"),
            SkillManager::Instance().SkillName(row->skill3));
  Click("PromptLayer/SkillDialogWindow/Content/CloseBtn");
  Click("PromptLayer/RoleWindow/Content/Btn");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/RoleWindow"));
}

TEST_F(PickerWindowsTest, RewardsWindowPutsMoneyFirstAndSizesItsAreaByTheItems) {
  struct Case {
    int jinqian;
    int items;
    int cells;
    float height;
  };
  const Case cases[] = {{500, 5, 6, 500}, {0, 6, 6, 720}, {500, 6, 7, 720}, {0, 11, 11, 940}, {0, 0, 0, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.jinqian) + " money, " + std::to_string(c.items) + " items");
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < c.items; ++i) items.push_back(Piece(kSword, 1));
    windows().GetItemWindow(items, c.jinqian);
    EXPECT_EQ(ActiveChildren(kRewardCells), c.cells);
    EXPECT_EQ(driver_.Resolve(kRewardCells)->rectTransform()->size(), (engine::Vector2{960, c.height}));
    EXPECT_FALSE(driver_.IsVisible("PromptLayer/GetItemWindow/Content/Text"));
    if (c.jinqian > 0) {
      EXPECT_EQ(driver_.ReadText(std::string(kRewardCells) + "/RewardItem1/Name"), "金钱");
    }
  }
  // Cells are made for the largest list only.
  EXPECT_EQ(driver_.Resolve(kRewardCells)->childCount(), 11);

  windows().GetItemWindowMg();
  EXPECT_EQ(ActiveChildren(kRewardCells), 0);
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/GetItemWindow/Content/Text"));
  Click("PromptLayer/GetItemWindow/Content/Btn");
  EXPECT_FALSE(driver_.IsVisible(kGetItem));
}

}  // namespace
