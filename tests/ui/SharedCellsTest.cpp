#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "ui/common/ItemItem.h"
#include "ui/common/RewardItem.h"
#include "ui/common/SkillItem.h"
#include "ui/common/XiakeItem.h"

namespace {

constexpr int kWood = 38;    // 木材, a quality-0 prop
constexpr int kTicket = 68;  // 挑战帖
constexpr int kSword = 111;  // 青锋剑, equipment

// A cell made from its template on the canvas, on top of everything else.
template <class Cell>
engine::Ref<Cell> MakeCell(engine::Ref<engine::GameObject> canvas, const char* templatePath) {
  engine::Ref<engine::GameObject> object = engine::Instantiate(templatePath, canvas);
  if (!object) return nullptr;
  engine::Ref<Cell> cell = object->GetComponent<Cell>();
  cell->Init();
  return cell;
}

// What the bus carried for one event name.
struct Heard {
  int count = 0;
  std::any last;
};

class SharedCellsTest : public ScreenTest {
 protected:
  void Listen(std::string_view eventName, Heard& heard) {
    EventManager::Instance().AddListener(eventName, [&heard](std::string_view, const std::any& udata) {
      ++heard.count;
      heard.last = udata;
    });
  }
};

TEST_F(SharedCellsTest, ItemCellNamesTheStackAndShowsTheLock) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Item>()> make;
    bool locked;
    const char* shownName;
  };
  const Case cases[] = {
      {"single", [] { return Stack(kWood, 1); }, false, "木材"},
      {"stack", [] { return Stack(kTicket, 3); }, true, "挑战帖 x 3"},
      // Equipment never shows a count, whatever its count says.
      {"piece",
       [] {
         auto piece = Piece(kSword, 5);
         piece->itemCount = 4;
         return piece;
       },
       false, "青锋剑"},
  };
  engine::Ref<ItemItem> cell = MakeCell<ItemItem>(canvas_, "Prefabs/UI/ItemItem");
  ASSERT_TRUE(cell) << Logged();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Item> item = c.make();
    item->isLocked = c.locked;
    cell->Show(item, ItemClickType::ItemWindow);
    EXPECT_TRUE(driver_.IsVisible("ItemItem/ItemIcon/Icon"));
    EXPECT_EQ(driver_.ReadPlainText("ItemItem/ItemName"), c.shownName);
    EXPECT_EQ(driver_.IsVisible("ItemItem/Lock"), c.locked);
  }
  cell->Show(nullptr, ItemClickType::None);
  EXPECT_TRUE(driver_.IsVisible("ItemItem"));
  EXPECT_FALSE(driver_.IsVisible("ItemItem/ItemIcon"));
  EXPECT_FALSE(driver_.IsVisible("ItemItem/ItemName"));
  EXPECT_FALSE(driver_.IsVisible("ItemItem/Lock"));
  EXPECT_TRUE(logged_.empty()) << Logged();
}

TEST_F(SharedCellsTest, ItemCellClickOpensTheDetailOrTellsItsScreen) {
  struct Case {
    ItemClickType kind;
    const char* event;  // null: no event
    bool opensDetail;
  };
  const Case cases[] = {
      {ItemClickType::None, nullptr, false},
      {ItemClickType::ItemWindow, nullptr, true},
      {ItemClickType::WinWindow, nullptr, true},
      {ItemClickType::ItemListWindow, "ItemListWindowItemClick", false},
      {ItemClickType::EquipWindow, "EquipWindowItemClick", false},
      {ItemClickType::DuanzaoWindow, "DuanzaoWindowItemClick", false},
  };
  Heard list, equip, duanzao;
  Listen(EventText::ItemListWindowItemClick, list);
  Listen(EventText::EquipWindowItemClick, equip);
  Listen(EventText::DuanzaoWindowItemClick, duanzao);
  std::shared_ptr<Item> wood = Stack(kWood, 2);
  engine::Ref<ItemItem> cell = MakeCell<ItemItem>(canvas_, "Prefabs/UI/ItemItem");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    list = equip = duanzao = {};
    driver_.Resolve("PromptLayer/ItemDialogWindow")->SetActive(false);
    cell->Show(wood, c.kind);
    Click("ItemItem");
    EXPECT_EQ(driver_.IsVisible("PromptLayer/ItemDialogWindow"), c.opensDetail);
    if (c.opensDetail) {
      EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/SellBtn"));
    }
    const std::string event = c.event ? c.event : "";
    EXPECT_EQ(list.count, event == "ItemListWindowItemClick" ? 1 : 0);
    EXPECT_EQ(equip.count, event == "EquipWindowItemClick" ? 1 : 0);
    EXPECT_EQ(duanzao.count, event == "DuanzaoWindowItemClick" ? 1 : 0);
    for (Heard* heard : {&list, &equip, &duanzao}) {
      if (heard->count) {
        EXPECT_EQ(std::any_cast<Item*>(heard->last), wood.get());
      }
    }
  }
  // An empty slot does nothing, whatever its kind.
  list = {};
  cell->Show(nullptr, ItemClickType::ItemListWindow);
  Click("ItemItem");
  EXPECT_EQ(list.count, 0);
}

TEST_F(SharedCellsTest, HeroCellShowsThePlayersOwnNameAndTellsItsScreen) {
  Game().AddXiake(3);
  std::shared_ptr<Role> hero = Game().GetRole(3);
  std::shared_ptr<Role> player = S().player;
  ASSERT_TRUE(hero && player);
  player->roleLevel = 7;
  std::static_pointer_cast<Player>(player)->roleName = "无名";
  engine::Ref<XiakeItem> cell = MakeCell<XiakeItem>(canvas_, "Prefabs/UI/XiakeItem");
  ASSERT_TRUE(cell) << Logged();
  EXPECT_FALSE(driver_.IsVisible("XiakeItem"));

  struct Case {
    std::shared_ptr<Role> role;
    XiakeItemClickType kind;
    const char* name;
    const char* level;
    std::string_view event;
  };
  const Case cases[] = {
      {player, XiakeItemClickType::XiakeWindow, "无名", "Lv:7", EventText::XiakeWindowItemClick},
      {hero, XiakeItemClickType::EquipListWindow, "燕南飞", "Lv:1", EventText::EquipListWindowItemClick},
      {hero, XiakeItemClickType::ZhenrongWindow, "燕南飞", "Lv:1", EventText::ZhenrongWindowItemClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard heard;
    Listen(c.event, heard);
    cell->Show(c.role, c.kind);
    EXPECT_EQ(driver_.ReadText("XiakeItem/Name/Text"), c.name);
    EXPECT_EQ(driver_.ReadText("XiakeItem/LevelText"), c.level);
    EXPECT_TRUE(driver_.IsVisible("XiakeItem/Image"));
    Click("XiakeItem");
    ASSERT_EQ(heard.count, 1);
    EXPECT_EQ(std::any_cast<Role*>(heard.last), c.role.get());
    EventManager::Instance().ClearListener(c.event);
  }
  cell->Show(nullptr, XiakeItemClickType::XiakeWindow);
  EXPECT_TRUE(driver_.IsVisible("XiakeItem"));
  for (const char* part :
       {"XiakeItem/Name/Text", "XiakeItem/LevelText", "XiakeItem/Image", "XiakeItem/AtkType"})
    EXPECT_FALSE(driver_.IsVisible(part)) << part;
}

TEST_F(SharedCellsTest, SkillSlotRunsItsActionOnlyForAKnownSkill) {
  struct Case {
    int skillId;
    bool locked;
    bool icon;
    bool runs;
  };
  const int known = 2;  // a skill of the shipped table
  const Case cases[] = {{0, false, false, false},
                        {known, false, true, true},
                        {known, true, true, true},
                        {99999, false, true, false}};
  engine::Ref<SkillItem> cell = MakeCell<SkillItem>(canvas_, "Prefabs/UI/SkillItem");
  ASSERT_TRUE(SkillManager::Instance().HasSkill(known));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skillId);
    int runs = 0;
    cell->Show(c.skillId, c.locked, [&runs] { ++runs; });
    EXPECT_EQ(driver_.IsVisible("SkillItem/SkillIcon"), c.icon);
    EXPECT_EQ(driver_.IsVisible("SkillItem/Lock"), c.locked);
    Click("SkillItem");
    EXPECT_EQ(runs, c.runs ? 1 : 0);
  }
}

TEST_F(SharedCellsTest, RewardCellClickSaysWhatWasGained) {
  engine::Ref<RewardItem> cell = MakeCell<RewardItem>(canvas_, "Prefabs/UI/RewardItem");
  ASSERT_TRUE(cell);
  cell->ShowJinqian(350);
  EXPECT_EQ(driver_.ReadText("RewardItem/Name"), "金钱");
  EXPECT_EQ(driver_.ReadText("RewardItem/Image/Count"), "350");
  Click("RewardItem/Image");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/DialogWindow"));
  EXPECT_EQ(driver_.ReadText("PromptLayer/DialogWindow/Content/Desc"), "获得金钱350");
  Click("PromptLayer/DialogWindow/Content/CloseBtn");

  cell->ShowExperience(40);
  EXPECT_EQ(driver_.ReadText("RewardItem/Name"), "经验");
  Click("RewardItem/Image");
  EXPECT_EQ(driver_.ReadText("PromptLayer/DialogWindow/Content/Desc"), "获得经验40");
  Click("PromptLayer/DialogWindow/Content/CloseBtn");

  // An item opens its detail without selling or locking.
  cell->Show(Stack(kTicket, 2));
  EXPECT_EQ(driver_.ReadText("RewardItem/Image/Count"), "2");
  EXPECT_EQ(driver_.ReadPlainText("RewardItem/Name"), "挑战帖");
  EXPECT_EQ(cell->owner().Find("Image/Icon")->GetComponent<engine::Image>()->color(),
            ColorManager::HtmlToColor("#AD8863"));
  Click("RewardItem/Image");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemDialogWindow"));
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/SellBtn"));
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/ItemDialogWindow/Content/LockBtn"));
}

}  // namespace
