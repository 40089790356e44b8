/*
 * Exercises the window that equips the player and the heroes with gear and manuals, and the list
 * window that leads to it. Tests fill the bag, open the window for one person, choose a slot, then
 * act through the candidate panel or the worn panel. Bag, person, formation and save are shared
 * state, so a change is checked in several of them, and sometimes in the list window left open
 * behind. Gear moves between bag and slot as the same shared object, while manuals are ids with
 * counts.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "player/HeroManager.h"
#include "ui/heroes/EquipWindow.h"

namespace {

constexpr const char* kWindow = "Main/Windows/EquipWindow";
const std::string kListContent = "Main/Windows/EquipListWindow/Content/";
// Built from the string above it, so the order of these definitions matters: within one file they
// are initialised from top to bottom.
const std::string kListCells = kListContent + "ScrollView/Viewport/Content/";
const std::string kContent = "Main/Windows/EquipWindow/Content/";
const std::string kXiake = kContent + "Xiake/";
const std::string kItems = kContent + "ItemList/";
const std::string kCandidate = kContent + "EquipBox/Equip/";
const std::string kWorn = kContent + "EquipBox/CurrentEquip/";
constexpr int kFist = 101;
constexpr int kSword = 111;
constexpr int kArmour = 171;
constexpr int kOrnament = 191;
constexpr int kFistManual = 401;
constexpr int kSwordManual = 405;
constexpr int kSwordManual2 = 406;

std::string ItemCell(int index) {
  return kItems + "Content/ItemItem" + std::to_string(index);
}
std::string SkillSlot(int index) {
  return kXiake + "Skill/SkillItem" + std::to_string(index);
}

class EquipWindowTest : public HeroesTest {
 protected:
  // Opens the window by call and not by a tap in the list, then steps the driver once before
  // anything is looked up. Calling it again for another person, or after a change to the same one,
  // shows the new state.
  void OpenFor(std::shared_ptr<Role> role) {
    windows().EquipWindow(std::move(role));
    driver_.Step();
  }
  EquipWindow& Window() { return *driver_.Resolve(kWindow)->GetComponent<EquipWindow>(); }
  // Names shown by the candidate cells, "" for an empty cell.
  std::vector<std::string> Candidates() {
    // Keeps all ten cells, blanks included, so expected lists must be filled up to ten with
    // Padded.
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i)
      names.push_back(driver_.IsVisible(ItemCell(i) + "/ItemName") ? Text(ItemCell(i) + "/ItemName") : "");
    return names;
  }
  static std::string Named(const std::shared_ptr<Item>& item) {
    return ItemManager::Instance().ItemNameWithColor(*item);
  }
  static std::vector<std::string> Padded(std::vector<std::string> names) {
    names.resize(10);
    return names;
  }
  void Slot(const char* gear) { Click(kXiake + "Equip/" + gear); }
  // The button named Remove in the candidate panel puts the piece on or learns the manual; the one
  // of the same name in the worn panel takes it off.
  void PutOn(int cell) {
    Click(ItemCell(cell));
    Click(kCandidate + "Remove");
  }
  std::string NavSprite(const char* nav) {
    // An image may have no sprite; the empty name then fails the comparison instead of
    // dereferencing null.
    const auto sprite = driver_.Resolve(kListContent + "Nav/" + nav)->GetComponent<engine::Image>()->sprite();
    return sprite ? sprite->name : "";
  }
};

TEST_F(EquipWindowTest, TheListSortsByTheSavedTabAndOpensThePersonTapped) {
  Hero(3, 5);
  Hero(12, 9);
  Game().SetZhenrong(0, 12);  // [12, 3, 0, 0, 0]
  windows().EquipListWindow();
  driver_.Step();
  struct Case {
    const char* nav;
    EquipWindowSortType sort;
    std::vector<std::string> names;
  };
  // Hero 12 leads by formation and also by level, 9 against 5. The player has lost the first
  // formation place to hero 12 and so comes last there, while the default order starts with the
  // player.
  const Case cases[] = {
      {"ZhenrongNav", EquipWindowSortType::阵容优先, {"沈千山", "燕南飞", "测试"}},
      {"LevelNav", EquipWindowSortType::等级优先, {"沈千山", "燕南飞", "测试"}},
      {"DefaultNav", EquipWindowSortType::默认排序, {"测试", "燕南飞", "沈千山"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nav);
    Click(kListContent + "Nav/" + c.nav);
    EXPECT_EQ(S().setting.equipWindowSortType, c.sort);
    EXPECT_EQ(SavedOnDisk()->setting.equipWindowSortType, c.sort);
    for (const char* nav : {"DefaultNav", "ZhenrongNav", "LevelNav"})
      EXPECT_EQ(NavSprite(nav), std::string(nav) == c.nav ? "Textures/UI/Nav1" : "Textures/UI/Nav0");
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(Text(kListCells + "XiakeItem" + std::to_string(i + 1) + "/Name/Text"), c.names[i]);
  }
  // The default order was tapped last, so the second cell is hero 3.
  Click(kListCells + "XiakeItem2");
  EXPECT_TRUE(driver_.IsVisible(kWindow));
  EXPECT_EQ(Window().role(), Game().GetRole(3));
}

TEST_F(EquipWindowTest, ThePlayersWeaponsAreOfEveryFamilyAHerosOnlyOfItsOwn) {
  const auto fist = Piece(kFist, 3);
  const auto sword = Piece(kSword, 3);
  Piece(kArmour, 3);
  // The armour is in the bag but must not show, since the window opens on the weapon slot.
  OpenFor(S().player);
  EXPECT_EQ(Text(kItems + "Title/Text"), "武 器(全)");
  EXPECT_EQ(Candidates(), Padded({Named(fist), Named(sword)}));
  EXPECT_EQ(Text(kItems + "Page/PageText"), "1 / 1");
  EXPECT_FALSE(driver_.IsVisible(kXiake + "LeftArrow"));
  for (const char* gear : {"Wuqi", "Fangju", "Xiezi", "Shipin1", "Shipin2"})
    EXPECT_FALSE(driver_.IsVisible(kXiake + "Equip/" + gear + "/ItemIcon"));
  EXPECT_EQ(Text(kXiake + "Equip/Wuqi/ItemName"), "武器: 无");
  EXPECT_EQ(Text(kXiake + "Equip/Shipin2/ItemName"), "饰品: 无");

  // The window is still open for the player here; opening it for the hero has to replace the
  // title, the filter and the arrows.
  OpenFor(Hero(3));
  EXPECT_TRUE(driver_.IsVisible(kXiake + "LeftArrow"));
  EXPECT_EQ(Text(kItems + "Title/Text"), "武 器(剑)");
  EXPECT_EQ(Candidates(), Padded({Named(sword)}));
  // No shoes in the bag: one empty page.
  Slot("Xiezi");
  EXPECT_EQ(Text(kItems + "Title/Text"), "鞋 子");
  EXPECT_EQ(Candidates(), Padded({}));
  EXPECT_EQ(Text(kItems + "Page/PageText"), "1 / 1");
}

TEST_F(EquipWindowTest, TheSwordMakesThePlayerASwordsmanAndTheFormationFollows) {
  const auto sword = Piece(kSword, 3);
  // Opened first so that it stays behind the equipment window and its cell can be checked after
  // each change.
  windows().EquipListWindow();
  OpenFor(S().player);
  PutOn(2 - 1);
  EXPECT_EQ(S().player->wuqi, sword);
  // Wearing the sword turns the player's id from 45 to 46. The formation stores ids, so its entry
  // must change in the same step or it would point at nobody.
  EXPECT_EQ(S().player->roleId, 46);
  EXPECT_EQ(S().battleRoleIds[0], 46);
  EXPECT_TRUE(Game().GetItems(ItemType::装备).empty());
  EXPECT_EQ(SavedOnDisk()->player->roleId, 46);
  EXPECT_EQ(Text(kXiake + "Equip/Wuqi/ItemName"), Named(sword));
  // The list window behind heard of it: its cell shows the sword family's badge.
  EXPECT_TRUE(driver_.IsVisible(kListCells + "XiakeItem1/AtkType/Jian"));
  EXPECT_FALSE(driver_.IsVisible(kCandidate));

  // Choosing an occupied slot shows the worn panel without a candidate being picked.
  Slot("Wuqi");
  EXPECT_TRUE(driver_.IsVisible(kWorn));
  Click(kWorn + "Remove");
  EXPECT_EQ(S().player->wuqi, nullptr);
  EXPECT_EQ(S().player->roleId, 45);
  EXPECT_EQ(S().battleRoleIds[0], 45);
  EXPECT_EQ(Game().GetItems(ItemType::装备).back(), sword);
  EXPECT_EQ(SavedOnDisk()->player->roleId, 45);
  EXPECT_TRUE(driver_.IsVisible(kListCells + "XiakeItem1/AtkType/Quan"));
}

TEST_F(EquipWindowTest, PuttingOnOverAWornPieceSendsItToTheEndOfTheBag) {
  const auto first = Piece(kOrnament, 3);
  const auto second = Piece(kOrnament, 4);
  const auto armour = Piece(kArmour, 3);
  std::shared_ptr<Role> hero = Hero(3);
  OpenFor(hero);
  Slot("Shipin1");
  PutOn(1);
  EXPECT_EQ(hero->shipin1, first);
  Slot("Shipin1");
  // The worn piece shows beside the candidate.
  Click(ItemCell(1));
  EXPECT_TRUE(driver_.IsVisible(kWorn));
  EXPECT_EQ(Text(kWorn + "ItemName"), Named(first));
  Click(kCandidate + "Remove");
  EXPECT_EQ(hero->shipin1, second);
  // The bag goes from first, second, armour to second, armour when the first ornament is put on.
  // The swap then takes out the second and appends the first, leaving armour, first.
  EXPECT_EQ(Game().GetItems(ItemType::装备), (std::vector<std::shared_ptr<Item>>{armour, first}));
  // The second ornament slot takes the other ornament; no piece is ever in both.
  Slot("Shipin2");
  EXPECT_EQ(Candidates(), Padded({Named(first)}));
  PutOn(1);
  EXPECT_EQ(hero->shipin2, first);
  EXPECT_EQ(Game().GetItems(ItemType::装备), (std::vector<std::shared_ptr<Item>>{armour}));
  // Compared by value, because the save is read back into new objects and the pointers would
  // differ.
  EXPECT_EQ(*SavedOnDisk()->roles[0]->shipin2, *std::static_pointer_cast<EquipItem>(first));
}

TEST_F(EquipWindowTest, APieceInscribedToAnotherHeroIsRefused) {
  const auto sword = Piece(kSword, 3);
  // The bag holds this same object, so changing the id here changes what the window sees without
  // reopening it.
  std::static_pointer_cast<EquipItem>(sword)->identifyRoleId = 8;
  std::shared_ptr<Role> hero = Hero(3);
  OpenFor(hero);
  MarkToasts();
  PutOn(1);
  EXPECT_EQ(LastToast(), "铭文装备，当前侠客无法佩戴");
  EXPECT_EQ(hero->wuqi, nullptr);
  EXPECT_EQ(Game().GetItems(ItemType::装备).size(), 1u);
  // Inscribed to the player it fits anybody.
  std::static_pointer_cast<EquipItem>(sword)->identifyRoleId = 45;
  PutOn(1);
  EXPECT_EQ(hero->wuqi, sword);
}

TEST_F(EquipWindowTest, LearningAManualOverAnotherReturnsTheOldOneAsOneCopy) {
  Stack(kSwordManual, 3);
  Stack(kSwordManual2, 1);
  Stack(kFistManual, 1);
  std::shared_ptr<Role> hero = Hero(3);
  OpenFor(hero);
  Click(SkillSlot(1) + "/SwitchBtn");
  EXPECT_EQ(Window().currentSlot(), SwithchEquipType::Miji1);
  EXPECT_EQ(Text(kItems + "Title/Text"), "秘 籍");
  // Only what a swordsman may learn: the fist manual is not offered.
  const auto names = Candidates();
  // Ten cells less the two sword manuals leave eight blanks; a third offered manual would make it
  // seven.
  EXPECT_EQ(std::count(names.begin(), names.end(), ""), 8);
  // The switch button of the chosen slot is tinted red while that of another open slot stays
  // white.
  EXPECT_EQ(driver_.Resolve(SkillSlot(1) + "/SwitchBtn")->GetComponent<engine::Image>()->color(),
            (engine::Color{155.0f / 255.0f, 0, 0, 1}));
  EXPECT_EQ(driver_.Resolve(SkillSlot(5) + "/SwitchBtn")->GetComponent<engine::Image>()->color(),
            (engine::Color{1, 1, 1, 1}));

  PutOn(1);
  EXPECT_EQ(hero->miji1, kSwordManual);
  EXPECT_EQ(Game().ItemCount(kSwordManual), 2);
  EXPECT_EQ(HeroManager::RoleSkillIds(3).skillId1, ItemManager::Instance().MijiToSkillId(kSwordManual));
  EXPECT_EQ(SavedOnDisk()->roles[0]->miji1, kSwordManual);

  Click(SkillSlot(1) + "/SwitchBtn");
  EXPECT_TRUE(driver_.IsVisible(kWorn));
  // Two copies of the first manual are still in the bag and keep the first cell, so the other
  // manual is in the second.
  Click(ItemCell(2));
  Click(kCandidate + "Remove");
  EXPECT_EQ(hero->miji1, kSwordManual2);
  EXPECT_EQ(Game().ItemCount(kSwordManual2), 0);
  // The two copies left plus the one given back make three again.
  EXPECT_EQ(Game().ItemCount(kSwordManual), 3);

  Click(SkillSlot(1) + "/SwitchBtn");
  Click(kWorn + "Remove");
  // An empty manual slot is the id 0, unlike a gear slot, which is a null pointer.
  EXPECT_EQ(hero->miji1, 0);
  EXPECT_EQ(Game().ItemCount(kSwordManual2), 1);
}

TEST_F(EquipWindowTest, LockedSkillsTellTheirLevelAndTheirManualSlotsStayShut) {
  std::shared_ptr<Role> hero = Hero(3, 9);
  OpenFor(hero);
  EXPECT_TRUE(driver_.IsVisible(SkillSlot(1) + "/SwitchBtn"));
  // At level 9 slots 2 to 4 are locked, while the first and the fifth can already take a manual.
  for (int slot = 2; slot <= 4; ++slot) EXPECT_FALSE(driver_.IsVisible(SkillSlot(slot) + "/SwitchBtn"));
  EXPECT_TRUE(driver_.IsVisible(SkillSlot(5) + "/SwitchBtn"));
  MarkToasts();
  Click(SkillSlot(3));
  EXPECT_EQ(LastToast(), "等级30级后解锁");
  // The button is hidden, so the handler is called directly; it must refuse by itself and leave
  // the weapon slot selected.
  Window().SwithchBtnClick(2);
  EXPECT_EQ(Window().currentSlot(), SwithchEquipType::Wuqi);

  // Level 10 is the exact threshold of the second slot, one above the level used so far. The
  // window is opened again to pick up the change.
  hero->roleLevel = 10;
  OpenFor(hero);
  EXPECT_TRUE(driver_.IsVisible(SkillSlot(2) + "/SwitchBtn"));
  Click(SkillSlot(2));
  EXPECT_EQ(Text("PromptLayer/SkillDialogWindow/Content/SkillName"), SkillManager::Instance().SkillName(34));
}

TEST_F(EquipWindowTest, ThePageSurvivesClosingAndSwitchingClampedToTheNewTotal) {
  // The weapons are added before the armour, so bag indices 10 and 11 are the two left for page 2
  // after ten cells. The single armour then allows only page 1.
  for (int i = 0; i < 12; ++i) Piece(kFist, 3);
  Piece(kArmour, 3);
  OpenFor(S().player);
  Click(kItems + "Page/NextPage");
  EXPECT_EQ(Text(kItems + "Page/PageText"), "2 / 2");
  EXPECT_EQ(Candidates(),
            Padded({Named(Game().GetItems(ItemType::装备)[10]), Named(Game().GetItems(ItemType::装备)[11])}));
  Click(kContent + "Btn");
  OpenFor(S().player);
  EXPECT_EQ(Text(kItems + "Page/PageText"), "2 / 2");
  Slot("Fangju");
  EXPECT_EQ(Text(kItems + "Page/PageText"), "1 / 1");
  EXPECT_EQ(Window().currentPage(), 1);
}

// The candidate panel is 440 wide and 250 taller than its text, whose height is at least 350.
TEST_F(EquipWindowTest, PanelsGrowWithTheirText) {
  Piece(kSword, 3);
  OpenFor(S().player);
  Click(ItemCell(1));
  engine::RectTransform* content = driver_.Resolve(kCandidate + "Content")->rectTransform();
  engine::RectTransform* panel = driver_.Resolve(kCandidate)->rectTransform();
  // A short text gives the minimum of 350 and a panel 600 high; a text of 400 would give 650.
  const float height = std::max(
      driver_.Resolve(kCandidate + "Content")->GetComponent<engine::Text>()->preferredHeight(), 350.0f);
  EXPECT_EQ(content->sizeDelta(), (engine::Vector2{300, height}));
  EXPECT_EQ(panel->sizeDelta(), (engine::Vector2{440, height + 250}));
  EXPECT_TRUE(driver_.IsVisible(kCandidate + "HelpIcon"));
  Click(kCandidate + "HelpIcon");
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/ItemHelpWindow"));
  Click("PromptLayer/ItemHelpWindow/Content/CloseBtn");
  Click(kCandidate + "Close");
  EXPECT_FALSE(driver_.IsVisible(kCandidate));
}

// A candidate that left the bag while its panel was open is neither worn nor learnt, so nothing
// is ever in a slot and in the bag at once.
TEST_F(EquipWindowTest, ACandidateNoLongerInTheBagIsNotTaken) {
  const auto sword = Piece(kSword, 3);
  OpenFor(S().player);
  Click(ItemCell(1));
  // The local pointer keeps the piece alive, so the refusal has to come from a fresh look into the
  // bag. The player's id must stay 45 as well.
  Game().RemoveItem(sword.get());
  Click(kCandidate + "Remove");
  EXPECT_EQ(S().player->wuqi, nullptr);
  EXPECT_EQ(S().player->roleId, 45);

  Stack(kSwordManual, 1);
  Click(SkillSlot(1) + "/SwitchBtn");
  Click(ItemCell(1));
  // Takes the only copy, so the count is 0 when the open panel's button is pressed; learning
  // without a check would create a manual from nothing.
  Game().AddItem(kSwordManual, -1);
  Click(kCandidate + "Remove");
  EXPECT_EQ(S().player->miji1, 0);
}

}  // namespace
