/*
 * Opens one screen per test on a filled game and runs the layout fault finder over its tree; a
 * second suite does the same for the cell templates found on disk. The screens come from a table
 * built when the tests are registered, before a fixture exists, so each entry holds a function
 * that is later handed the running fixture. That function runs after the set-up has filled the
 * game and may still change the data before it opens a window.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "battle/loop/BattleView.h"
#include "battle/progress/BattleRoleExperience.h"
#include "data/ImportantManager.h"
#include "data/TalentManager.h"
#include "engine/Random.h"
#include "platform/Backends.h"
#include "player/DuanzaoManager.h"
#include "support/LayoutCheck.h"
#include "ui/economy/GiftWindow.h"

namespace {

// Every window, pop-up and cell of the canvas at the design size, drawn by the surface back end
// with the real font, filled with the returning player's game of the golden pictures (heroes,
// a troop, pieces, manuals, gems, props), with every exchange and building unlocked.
class LayoutCheckTest : public ScreenTest {
 public:
  // One screen to check. The root may be a part of a window, as with SellAllWindow inside
  // ItemWindow, and the fault search then starts from that part.
  struct Case {
    const char* name;
    const char* root;  // canvas path of the tree to check
    std::function<void(LayoutCheckTest&)> open;
    // GoogleTest finds this by the argument's type and prints the name; without it a failure would
    // show the struct's raw bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
  };
  // Static, as the suite below asks for the table with no fixture at hand; a member, so that the
  // functions in it may use the fixture's protected members.
  static const std::vector<Case>& Cases();

 protected:
  // The back end starts before the base set-up, so the real font is in place for whatever that
  // set-up does. The random override comes before the items are added, so that anything rolled for
  // them from it is the same on each run.
  void SetUp() override {
    backend_ = platform::MakeSurfaceBackend({});
    ASSERT_TRUE(backend_->Start(engine_));
    ScreenTest::SetUp();
    ASSERT_TRUE(TalentManager::Instance().Init());
    ASSERT_TRUE(ImportantManager::Instance().Init());
    DuanzaoManager::Instance().Init();
    scopedRandom_.emplace(random_);
    S().jinqian = 8888;
    S().level = 3;
    S().overLevels = {1, 2, 3, 4};
    S().messages = {10010001, 20001, 30000007};
    S().player->talentId = 3;
    Game().AddXiake(3);
    Game().GetRole(3)->roleLevel = 12;
    Game().AddBudui(22);
    // Cases below pick pieces by position, such as index 2 and the cell ItemItem3, so adding,
    // dropping or reordering entries here can change what they open. The result screen alone needs
    // two props, a manual, a gem and a piece.
    for (int itemId : {101, 111, 171, 191}) Piece(itemId, 5);
    Stack(401, 2);
    Stack(301, 4);
    Stack(63, 4);
    Stack(67, 1);
    Stack(38, 12);
    Stack(68, 3);
    // Every exchange and building, so the longest of their texts are laid out.
    for (int id = 1; DuihuanManager::Instance().GetDuihuanData(id); ++id) Game().AddDuihuanId(id);
    // Both loops stop at the first id that has no data, so they count on ids that run from 1
    // without a gap: with 1, 2 and 4 defined, 4 would stay locked.
    for (int id = 1; BuildManager::Instance().GetBuildData(id); ++id) Game().AddUnlockBuildId(id);
  }
  // GoogleTest calls this even when the set-up stopped at a failed assertion, hence the test for a
  // back end; resetting an empty optional does nothing.
  void TearDown() override {
    scopedRandom_.reset();
    if (backend_) backend_->Stop();
  }

  std::unique_ptr<platform::DrawingBackend> backend_;
  // Declared before the override that is built from it, so it outlives that override.
  engine::Random random_{2024};
  std::optional<engine::ScopedRandomOverride> scopedRandom_;
};

const std::vector<LayoutCheckTest::Case>& LayoutCheckTest::Cases() {
  using T = LayoutCheckTest;
  // Built on the first call and kept, so the reference handed out stays valid. Each name becomes
  // part of a test's name and therefore must be unique and made of letters, digits or underscores.
  static const std::vector<Case> cases = {
      {"BaseScreen", "Main/Windows/MainWindow", [](T& t) { t.windows().ShowMain(); }},
      {"BaseScreenFirstWave", "Main/Windows/MainWindow",
       [](T& t) {
         // Takes back the progress that the set-up gave before the main window is opened, so that
         // the window is drawn for a player at the start. Other cases are not touched, as the
         // set-up sets these fields again for each test.
         t.S().level = 1;
         t.S().overLevels.clear();
         t.windows().ShowMain();
       }},
      {"WavePicker", "Main/Windows/MainWindow/Windows/SelectLevelWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.Click("Main/Windows/MainWindow/Main/SelectLevelClick");
       }},
      {"JoinWindow", "Main/Windows/MainWindow/Windows/JoinWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.Click("Main/Windows/MainWindow/Main/BtnBox/Join");
       }},
      {"SaveWindow", "Main/Windows/MainWindow/Windows/SaveWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.Click("Main/Windows/MainWindow/Main/BtnBox/Save");
       }},
      {"GiftWindow", "Main/Windows/MainWindow/Windows/GiftWindow",
       [](T& t) {
         // The same number goes into the save data and into Show, so the two agree whatever day
         // the test runs.
         t.S().adData = AdData{1709308800, 10, 4, 5, 0, false};
         t.windows().ShowMain();
         t.driver_.Resolve("Main/Windows/MainWindow/Windows/GiftWindow")
             ->GetComponent<GiftWindow>()
             ->Show(1709308800);
       }},
      {"MenuWindow", "Main/Windows/MenuWindow", [](T& t) { t.windows().ShowMenu(); }},
      {"ItemWindow", "Main/Windows/ItemWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ItemWindow();
       }},
      {"ItemWindowEquipment", "Main/Windows/ItemWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ItemWindow();
         t.Click("Main/Windows/ItemWindow/Content/NavBox/NavEquip");
       }},
      {"ItemWindowManuals", "Main/Windows/ItemWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ItemWindow();
         t.Click("Main/Windows/ItemWindow/Content/NavBox/NavMiji");
       }},
      {"ItemWindowGems", "Main/Windows/ItemWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ItemWindow();
         t.Click("Main/Windows/ItemWindow/Content/NavBox/NavGemstone");
       }},
      {"SellAllWindow", "Main/Windows/ItemWindow/Window/SellAllWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ItemWindow();
         t.Click("Main/Windows/ItemWindow/Content/ItemBox/SellAllBtn");
       }},
      {"XiakeWindow", "Main/Windows/XiakeWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().XiakeWindow();
       }},
      {"ZhenrongWindow", "Main/Windows/ZhenrongWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ZhenrongWindow();
       }},
      {"XunlianWindow", "Main/Windows/XunlianWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().XunlianWindow();
       }},
      {"XunlianLevelUpWindow", "Main/Windows/XunlianWindow/XunlianLevelUpWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().XunlianWindow();
         // A frame runs before the click, so that the cells filled in at opening are in place when
         // one is looked up by name.
         t.driver_.Step();
         t.Click("Main/Windows/XunlianWindow/Content/Content/XunlianItem1");
       }},
      {"EquipListWindow", "Main/Windows/EquipListWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().EquipListWindow();
       }},
      {"EquipWindow", "Main/Windows/EquipWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().EquipWindow(t.S().player);
       }},
      {"EquipWindowCandidate", "Main/Windows/EquipWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().EquipWindow(t.S().player);
         t.driver_.Step();
         t.Click("Main/Windows/EquipWindow/Content/ItemList/Content/ItemItem1");
       }},
      {"DuanzaoQianghua", "Main/Windows/DuanzaoWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().DuanzaoWindow();
         t.driver_.Step();
         // No tab is clicked here, so this checks the page on which the window opens; the next
         // cases choose a page first and an item second.
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem1");
       }},
      {"DuanzaoMingwen", "Main/Windows/DuanzaoWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().DuanzaoWindow();
         t.driver_.Step();
         t.Click("Main/Windows/DuanzaoWindow/Content/Main/BtnBox/MingwenBtn");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem1");
       }},
      {"DuanzaoXiangqian", "Main/Windows/DuanzaoWindow",
       [](T& t) {
         // The downcast is unchecked and rests on the list asked for holding equipment alone.
         // Index 2 is the third piece and the cell clicked later is ItemItem3, so the case counts
         // on both lists having the same order.
         auto piece = std::static_pointer_cast<EquipItem>(t.Game().GetItems(ItemType::装备)[2]);
         // One slot is filled and the other empty, so both looks are laid out at once. This is set
         // before the window opens so that it is drawn from the start.
         piece->slotDatas = {SlotData{301, Passive{PassiveType::攻击力, 5}}, SlotData{}};
         t.windows().ShowMain();
         t.windows().DuanzaoWindow();
         t.driver_.Step();
         // The button is XianqianBtn on the canvas, unlike the Xiangqian of the window and the
         // dialog; the path has to follow the canvas.
         t.Click("Main/Windows/DuanzaoWindow/Content/Main/BtnBox/XianqianBtn");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem3");
       }},
      {"DuanzaoHecheng", "Main/Windows/DuanzaoWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().DuanzaoWindow();
         t.driver_.Step();
         t.Click("Main/Windows/DuanzaoWindow/Content/Main/BtnBox/HechengBtn");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem1");
       }},
      {"XiangqianWindow", "Main/Windows/DuanzaoWindow/Window/XiangqianWindow",
       [](T& t) {
         auto piece = std::static_pointer_cast<EquipItem>(t.Game().GetItems(ItemType::装备)[2]);
         // With both slots empty, clicking the first one leads to a list of items to choose from,
         // and the pick there opens XiangqianWindow.
         piece->slotDatas = {SlotData{}, SlotData{}};
         t.windows().ShowMain();
         t.windows().DuanzaoWindow();
         t.driver_.Step();
         t.Click("Main/Windows/DuanzaoWindow/Content/Main/BtnBox/XianqianBtn");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem3");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemBox/XiangqianDialog/Content/SlotItem1/Btn");
         t.Click("PromptLayer/ItemListWindow/Content/ItemBox/ItemItem1");
       }},
      {"ZaichuWindow", "Main/Windows/DuanzaoWindow/Window/ZaichuWindow",
       [](T& t) {
         auto piece = std::static_pointer_cast<EquipItem>(t.Game().GetItems(ItemType::装备)[2]);
         // The first slot is filled this time, so the very click that offered a list in the case
         // before opens ZaichuWindow instead.
         piece->slotDatas = {SlotData{301, Passive{PassiveType::攻击力, 5}}, SlotData{}};
         t.windows().ShowMain();
         t.windows().DuanzaoWindow();
         t.driver_.Step();
         t.Click("Main/Windows/DuanzaoWindow/Content/Main/BtnBox/XianqianBtn");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemList/Content/ItemItem3");
         t.Click("Main/Windows/DuanzaoWindow/Content/ItemBox/XiangqianDialog/Content/SlotItem1/Btn");
       }},
      {"KuojianWindow", "Main/Windows/KuojianWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().KuojianWindow();
       }},
      {"KuojianWindowBuilt", "Main/Windows/KuojianWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().KuojianWindow();
         t.Click("Main/Windows/KuojianWindow/Content/NavBox/NavBuilt");
       }},
      {"JianghuWindow", "Main/Windows/JianghuWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().JianghuWindow();
       }},
      {"ImportantWindow", "Main/Windows/ImportantWindow",
       [](T& t) {
         t.S().importantHp = 2;
         t.S().importantBuduiHp = 1;
         t.windows().ShowMain();
         t.windows().ImportantWindowShow();
       }},
      {"ImportantLevelUpWindow", "Main/Windows/ImportantWindow/ImportantLevelUpWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ImportantWindowShow();
         t.Click("Main/Windows/ImportantWindow/Content/BtnBox1/HpBtn");
       }},
      {"XunfangWindow", "Main/Windows/XunfangWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().XunfangWindowShow();
       }},
      {"DuihuanWindow", "Main/Windows/DuihuanWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().DuihuanWindowShow(DuihuanType::物品);
       }},
      {"ShenmiWindow", "Main/Windows/DuihuanWindow",
       [](T& t) {
         t.windows().ShowMain();
         // One window serves both kinds of exchange; this case has the same root as DuihuanWindow
         // and differs in the type alone.
         t.windows().DuihuanWindowShow(DuihuanType::秘籍);
       }},
      {"DuihuanCountWindow", "Main/Windows/DuihuanWindow/DuihuanCountWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().DuihuanWindowShow(DuihuanType::物品);
         t.Click("Main/Windows/DuihuanWindow/Content/Content/DuihuanItem3/Content/Btn");
       }},
      {"MessageWindow", "Main/Windows/MessageWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().MessageWindowShow();
       }},
      {"MessageWindowSecondTab", "Main/Windows/MessageWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().MessageWindowShow();
         t.Click("Main/Windows/MessageWindow/Content/NavBox/Nav2");
       }},
      {"LevelWindow", "PromptLayer/LevelWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().LevelWindowShow(3, LevelItemType::关卡);
       }},
      {"RegionLevelWindow", "PromptLayer/LevelWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().JianghuWindow();
         t.Click("Main/Windows/JianghuWindow/Content/ScrollView/Viewport/Content/JianghuItem1");
       }},
      {"JoinXiakeWindow", "PromptLayer/JoinXiakeWindow",
       [](T& t) {
         // One hero and one troop, so that both kinds of role are laid out. No main window is
         // opened first, as this one lies in PromptLayer, outside the Main tree.
         t.windows().JoinXiakeWindow({{RoleType::侠客, 2}, {RoleType::部队, 22}});
       }},
      {"RoleWindow", "PromptLayer/RoleWindow", [](T& t) { t.windows().RoleWindowShow(1); }},
      {"EnemyRoleWindow", "PromptLayer/RoleWindow",
       [](T& t) {
         // An enemy is described by level data, not by a role id alone, so it goes through the
         // other overload; fields left unset keep their defaults.
         LevelItemData enemy;
         enemy.RoleId = 52;
         enemy.skillId1 = 7;
         enemy.skilllv1 = 4;
         t.windows().RoleWindowShow(enemy);
       }},
      {"ItemDialogProp", "PromptLayer/ItemDialogWindow",
       [](T& t) { t.windows().ItemDialog(t.Game().GetItems(ItemType::道具).front(), true); }},
      {"ItemDialogPiece", "PromptLayer/ItemDialogWindow",
       [](T& t) { t.windows().ItemDialog(t.Game().GetItems(ItemType::装备).front(), true); }},
      {"ItemDialogManual", "PromptLayer/ItemDialogWindow",
       [](T& t) { t.windows().ItemDialog(t.Game().GetItems(ItemType::秘籍).front(), false); }},
      {"ItemDialogGem", "PromptLayer/ItemDialogWindow",
       [](T& t) { t.windows().ItemDialog(t.Game().GetItems(ItemType::宝石).front(), true); }},
      {"ItemHelpWindow", "PromptLayer/ItemHelpWindow", [](T& t) { t.windows().ItemHelpShow(); }},
      {"SkillDialogWindow", "PromptLayer/SkillDialogWindow",
       [](T& t) { t.windows().SkillDialog(RoleManager::Instance().RoleData(1)->skill2, 3); }},
      {"DialogWindow", "PromptLayer/DialogWindow",
       [](T& t) { t.windows().Dialog("云存档数据异常，无法加载"); }},
      {"BigDialogWindow", "PromptLayer/DialogWindow",
       [](T& t) {
         t.windows().Dialog("挂机收益\n金钱：1200\n经验：3400\n获得物品：下品强化石×3，初级合成符×1",
                            DialogType::Big);
       }},
      {"ConfirmWindow", "PromptLayer/ConfirmWindow",
       [](T& t) { t.windows().Confirm("是否花费1张挑战帖进入江湖？", [](const std::any&) {}); }},
      {"PromptWindow", "PromptLayer/PromptWindow", [](T& t) { t.windows().Error("柳如烟的信物数量不足"); }},
      {"ErrorWindow", "PromptLayer/ErrorWindow", [](T& t) { t.windows().ErrorWindow(); }},
      {"RoleListWindow", "PromptLayer/RoleListWindow",
       [](T& t) { t.windows().RoleList(t.Game().RoleList(EquipWindowSortType::默认排序), {}); }},
      {"ItemListWindow", "PromptLayer/ItemListWindow",
       [](T& t) { t.windows().ItemList(t.Game().GetItems(ItemType::装备), {}); }},
      {"GetItemWindow", "PromptLayer/GetItemWindow",
       [](T& t) { t.windows().GetItemWindow(t.Game().GetItems(ItemType::装备), 500); }},
      {"SettingWindow", "PromptLayer/SettingWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ShowSettingWindow(false);
       }},
      {"BattleSettingWindow", "PromptLayer/SettingWindow",
       [](T& t) {
         t.windows().BattleWindowShow();
         // The settings are opened over the battle here and with the other flag, so the same root
         // is checked in its second form.
         t.windows().ShowSettingWindow(true);
       }},
      {"AutoZhaomuWindow", "PromptLayer/SettingWindow/AutoZhaomuWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ShowSettingWindow(false);
         t.Click("PromptLayer/SettingWindow/Content/AutoZhaomuSetting");
       }},
      {"AutoSellWindow", "PromptLayer/SettingWindow/AutoSellWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ShowSettingWindow(false);
         t.Click("PromptLayer/SettingWindow/Content/AutoSell");
       }},
      {"BattleInfoWindow", "PromptLayer/SettingWindow/BattleInfoWindow",
       [](T& t) {
         t.windows().ShowMain();
         t.windows().ShowSettingWindow(false);
         t.Click("PromptLayer/SettingWindow/Content/Info");
       }},
      {"BattleWindow", "Battle/BattleWindow", [](T& t) { t.windows().BattleWindowShow(); }},
      {"ResultWindow", "Battle/BattleWindow/WinWindow",
       [](T& t) {
         t.windows().BattleWindowShow();
         // Taken by index from the filled game: two props, a manual, a gem and a piece, so that
         // the rewards mix all four kinds.
         const std::vector<std::shared_ptr<Item>> items = {
             t.Game().GetItems(ItemType::道具)[0], t.Game().GetItems(ItemType::道具)[1],
             t.Game().GetItems(ItemType::秘籍)[0], t.Game().GetItems(ItemType::宝石)[0],
             t.Game().GetItems(ItemType::装备)[0]};
         const std::vector<BattleRoleExperience> heroes = {{45, 100, 40, 75, false},
                                                           {3, 120, 100, 135, true}};
         // The battle window has to be shown first, since the call goes to the current battle
         // view.
         BattleView::Current().ShowBattleWin(BattleResult::Win, 70, 45, items, heroes);
       }},
  };
  return cases;
}

// A class of its own because the parameter type is fixed per class: cases here, file names in
// CellTemplateLayout, over one shared set-up.
class LayoutCheck : public LayoutCheckTest, public ::testing::WithParamInterface<LayoutCheckTest::Case> {};

// After two frames for the layout to settle, the checks go from the path to the visibility to the
// faults. A mistyped path or a window that stayed closed thus fails with its own message, where
// the finder, given a hidden tree, could report nothing and pass.
TEST_P(LayoutCheck, NothingIsCutCoveredOrOffScreen) {
  const Case& c = GetParam();
  c.open(*this);
  driver_.Step(2);
  engine::Ref<engine::GameObject> root = driver_.Resolve(c.root);
  ASSERT_TRUE(root) << c.root;
  ASSERT_TRUE(root->activeInHierarchy()) << c.root << " is not shown";
  ExpectNoLayoutFaults(*root, *backend_, c.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(LayoutCheckTest::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cell template as authored, on its own in the middle of the screen.
std::vector<std::string> CellTemplates() {
  // This runs while the tests are registered, so the resource folder must be there by then: the
  // directory iterator throws when it cannot open it. A template added to the folder is checked
  // without a change here; subfolders are not entered.
  std::vector<std::string> names;
  for (const auto& file :
       std::filesystem::directory_iterator(std::filesystem::path(GAME_RESOURCE_DIR) / "Prefabs/UI"))
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  // Directory order is unspecified; sorting gives the same order of tests on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

class CellTemplateLayout : public LayoutCheckTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CellTemplateLayout, NothingIsCutCoveredOrOffScreen) {
  // The template needs a parent under the canvas. This one has a rectangle but no picture, so
  // there is nothing in it that could cover the cell or be covered by it.
  engine::Ref<engine::GameObject> holder = engine::GameObject::Create("LayoutCheck", canvas_);
  holder->AddComponent<engine::RectTransform>();
  // The resource path goes without the extension, which is why the list holds file stems: Foo.json
  // is asked for as Prefabs/UI/Foo.
  engine::Ref<engine::GameObject> cell = engine::Instantiate("Prefabs/UI/" + GetParam(), holder);
  ASSERT_TRUE(cell) << Logged();
  driver_.Step(2);
  ExpectNoLayoutFaults(*cell, *backend_, "Cell" + GetParam());
}

// File stems serve directly as test names, so a template's file name is limited to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cells, CellTemplateLayout, ::testing::ValuesIn(CellTemplates()),
                         [](const auto& info) { return info.param; });

}  // namespace
