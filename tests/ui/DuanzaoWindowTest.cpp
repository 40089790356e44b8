/*
 * Plays the equipment strengthening and inscription window through its widgets and compares what
 * it shows with the game state behind it. A test sets up pieces, materials and money in the live
 * state, opens the window, picks a tab and a cell, then presses the dialog's button or calls the
 * handler. Results are read from the toast, the shared piece object, the item counts and money,
 * and in several tests the save on disk. Setup comes before Open, and a cell is clicked before its
 * dialog is used.
 */
#include <memory>
#include <string>
#include <vector>

#include "DuanzaoFixture.h"
#include "engine/Random.h"
#include "engine/Toggle.h"
#include "foundation/UnityUtils.h"
#include "player/DuanzaoManager.h"

namespace {

class DuanzaoWindowTest : public DuanzaoTest {
 protected:
  // The pieces or gems the cells show, in order, as their names; "" for an empty cell.
  std::vector<std::string> Listed() {
    // Only trailing blanks are dropped, so a short list compares without padding, while a gap
    // between two filled cells stays as "" and fails the comparison.
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i)
      names.push_back(driver_.IsVisible(Cell(i) + "/ItemName") ? Text(Cell(i) + "/ItemName") : "");
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
  }
  static std::string Named(const Item& item) { return ItemManager::Instance().ItemNameWithColor(item); }
};

TEST_F(DuanzaoWindowTest, EachTabListsWhatItWorksOn) {
  // The piece goes straight into the player's armour slot and not into the bag, so the list has to
  // gather worn pieces separately and put them first.
  auto worn =
      std::make_shared<EquipItem>(*ItemManager::Instance().CreateEquipItem(kArmour, ItemLevel::普通, 5));
  worn->qianghuaLevel = 12;
  S().player->fangju = worn;
  auto capped = MakePiece(ItemLevel::普通, 12);
  auto open = MakePiece(ItemLevel::高级, 3);
  Stack(301, 2);
  Open();
  EXPECT_EQ(Text(kContent + "ItemList/Title/Text"), "装 备");
  // Worn at the cap still listed, a bag piece at the cap not.
  EXPECT_EQ(Listed(), (std::vector<std::string>{Named(*worn), Named(*open)}));
  // The level cap filters only the strengthening list: the bag piece at 12, left out above,
  // appears here between the worn piece and the one at level 3.
  Tab("MingwenBtn");
  EXPECT_EQ(Listed(), (std::vector<std::string>{Named(*worn), Named(*capped), Named(*open)}));
  Tab("XianqianBtn");
  EXPECT_EQ(Listed(), (std::vector<std::string>{Named(*worn), Named(*capped), Named(*open)}));
  Tab("HechengBtn");
  EXPECT_EQ(Text(kContent + "ItemList/Title/Text"), "宝 石");
  EXPECT_EQ(Listed(), (std::vector<std::string>{ItemManager::Instance().ItemNameWithColor(301) + " x 2"}));

  // The worn piece at the cap shows the capped text and no button.
  Tab("QianghuaBtn");
  Click(Cell(1));
  EXPECT_TRUE(driver_.IsVisible(kBox + "ItemDialog"));
  EXPECT_EQ(Text(kBox + "QianghuaDialog/Text"), "装备已强化到最高等级");
  EXPECT_FALSE(driver_.IsVisible(kBox + "QianghuaDialog/Btn"));
  // A tab closes every dialog.
  Tab("MingwenBtn");
  EXPECT_FALSE(driver_.IsVisible(kBox + "ItemDialog"));
  EXPECT_FALSE(driver_.IsVisible(kBox + "QianghuaDialog"));
}

TEST_F(DuanzaoWindowTest, ThePageSurvivesTabsAndClosing) {
  // Eleven pieces at ten cells a page make two pages. The last tab lists gems, of which there are
  // none, so the remembered page 2 has to drop to the single empty page.
  for (int i = 0; i < 11; ++i) MakePiece(ItemLevel::普通);
  Open();
  Click(kContent + "ItemList/Page/NextPage");
  EXPECT_EQ(Text(kContent + "ItemList/Page/PageText"), "2 / 2");
  Tab("MingwenBtn");
  EXPECT_EQ(Text(kContent + "ItemList/Page/PageText"), "2 / 2");
  Click(kContent + "Btn");
  Open();
  EXPECT_EQ(Text(kContent + "ItemList/Page/PageText"), "2 / 2");
  Tab("HechengBtn");
  EXPECT_EQ(Text(kContent + "ItemList/Page/PageText"), "1 / 1");
}

// Row 0 of strengthening: one stone 63 and 100 money; a quality-0 piece always succeeds.
TEST_F(DuanzaoWindowTest, StrengtheningRefusesInItsOrderAndPaysNothing) {
  const std::string stone = ItemManager::Instance().ItemName(63);
  struct Case {
    const char* name;
    int level;
    int stones;
    int jinqian;
    std::string toast;
  };
  // Each row fails at a different check. The first lacks stone and money too, yet gets the cap
  // message, so the cap is tested first. The last holds 99, one short of the price of 100.
  const Case cases[] = {
      {"at the cap, nothing held", 12, 0, 0, "装备已强化到最高等级"},
      {"no stone, money enough", 0, 0, 5000, stone + "数量不足"},
      {"a stone, too little money", 0, 1, 99, "金钱数量不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The piece is worn because a bag piece at level 12 would not be listed, and the click on the
    // first cell would miss it.
    auto piece =
        std::make_shared<EquipItem>(*ItemManager::Instance().CreateEquipItem(kArmour, ItemLevel::普通, 5));
    piece->qianghuaLevel = c.level;
    S().player->fangju = piece;
    Hold(63, c.stones);
    S().jinqian = c.jinqian;
    // Puts this row's piece on disk first, so the level read back at the end belongs to it and not
    // to an earlier row.
    SaveGameOrTell();
    Open();
    Click(Cell(1));
    MarkToasts();
    // The handler is called directly because the dialog has no button for a piece at the cap.
    Window().QianghuaClick();
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(piece->qianghuaLevel, c.level);
    EXPECT_EQ(Game().ItemCount(63), c.stones);
    EXPECT_EQ(S().jinqian, c.jinqian);
    EXPECT_EQ(SavedOnDisk()->player->fangju->qianghuaLevel, c.level);
  }
}

TEST_F(DuanzaoWindowTest, StrengtheningPaysTriesAndTellsTheOutcome) {
  auto piece = MakePiece(ItemLevel::普通);
  Hold(63, 2);
  S().jinqian = 1000;
  Open();
  Click(Cell(1));
  // The expected text is computed from the same object that strengthening changes in place, so
  // repeating this check after the click compares against the text for level 1.
  EXPECT_EQ(Text(kBox + "QianghuaDialog/Text"), DuanzaoManager::Instance().QianghuaContent(*piece));
  EXPECT_EQ(Text(kBox + "QianghuaDialog/Hujian/Label"),
            "使用" + ItemManager::Instance().ItemNameWithColor(kGuard) + "(<color=red>0</color> / 1)");
  Click(kBox + "QianghuaDialog/Btn");
  EXPECT_EQ(LastToast(), "强化 + 1 成功 ");
  EXPECT_EQ(piece->qianghuaLevel, 1);
  EXPECT_EQ(Game().ItemCount(63), 1);
  EXPECT_EQ(S().jinqian, 900);
  EXPECT_EQ(SavedOnDisk()->equipItems[0]->qianghuaLevel, 1);
  EXPECT_EQ(Text("Main/Windows/MainWindow/Header/Jinqian/Text"), "900");
  // The dialog shows the next level's price.
  EXPECT_EQ(Text(kBox + "QianghuaDialog/Text"), DuanzaoManager::Instance().QianghuaContent(*piece));
}

// A quality-5 piece at level 11 succeeds 5 times in 100 (row 11: stone 66, 3000 money). Draws
// above 5 fail; unguarded, a second draw of 50 or less loses a level.
TEST_F(DuanzaoWindowTest, FailedTriesLoseALevelOnlyWithoutTheGuardStone) {
  struct Case {
    const char* name;
    bool guard;
    std::vector<int> draws;
    int level;
    std::string toast;
  };
  // A draw of 5 succeeds and 6 fails. After a failure, 51 keeps level 11 and 50 lowers it to 10.
  // The guarded failure scripts a single draw, since no second one is made when the level cannot
  // drop.
  const Case cases[] = {
      {"success", false, {5}, 12, "强化 + 12 成功 "},
      {"kept", false, {6, 51}, 11, "强化失败，装备等级未下降"},
      {"lost", false, {6, 50}, 10, "强化失败，装备强化等级下降为 + 10"},
      {"guarded", true, {100}, 11, "强化失败，装备等级未下降"},
      {"guarded success", true, {1}, 12, "强化 + 12 成功 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves this row's piece alone in the bag, so the first cell is certain to show it.
    S().equipItems.clear();
    auto piece = MakePiece(ItemLevel::传说, 11);
    Hold(66, 1);
    Hold(kGuard, 1);
    S().jinqian = 3000;
    S().setting.hujian = c.guard;
    engine::ScriptedRandom random;
    for (int draw : c.draws) random.PushInt(draw);
    // Installed after the piece is made, so setup cannot use up scripted draws. Being declared
    // after the generator, the override is also destroyed before it.
    engine::ScopedRandomOverride scoped(random);
    Open();
    Click(Cell(1));
    Click(kBox + "QianghuaDialog/Btn");
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(piece->qianghuaLevel, c.level);
    EXPECT_EQ(Game().ItemCount(66), 0);
    EXPECT_EQ(S().jinqian, 0);
    // A guarded try spends one guard stone, also on success.
    EXPECT_EQ(Game().ItemCount(kGuard), c.guard ? 0 : 1);
    // Proves that the try took every scripted draw, so skipping the second draw of an unguarded
    // failure would be noticed.
    EXPECT_TRUE(random.Exhausted());
    // At the cap the button goes; the bag piece leaves the list.
    EXPECT_EQ(driver_.IsVisible(kBox + "QianghuaDialog/Btn"), c.level < 12);
  }
}

TEST_F(DuanzaoWindowTest, TheGuardToggleChangesTheSettingForTheNextSave) {
  MakePiece(ItemLevel::普通);
  Open();
  Click(Cell(1));
  EXPECT_FALSE(driver_.Resolve(kBox + "QianghuaDialog/Hujian")->GetComponent<engine::Toggle>()->isOn());
  ASSERT_TRUE(driver_.Toggle(kContent + "ItemBox/QianghuaDialog/Hujian"));
  EXPECT_TRUE(S().setting.hujian);
  // The toggle alone writes nothing to disk; the new value gets there with the next save.
  EXPECT_FALSE(SavedOnDisk()->setting.hujian);
  SaveGameOrTell();
  EXPECT_TRUE(SavedOnDisk()->setting.hujian);
}

// Inscription of a quality-0 piece: 500 money, then one talisman.
TEST_F(DuanzaoWindowTest, InscriptionRefusesInItsOrderMoneyBeforeTheMaterial) {
  const int material = ItemManager::GetMingwenId(ItemLevel::普通);
  const std::string name = ItemManager::Instance().ItemName(material);
  Hero(3);
  struct Case {
    const char* name;
    bool chooseHero;
    bool inscribed;
    int talismans;
    int jinqian;
    std::string toast;
  };
  // With nothing held, the missing hero is reported first. At 499 money and no talisman the money
  // is reported; at exactly 500 the price is met and the talisman becomes the reason.
  const Case cases[] = {
      {"no hero, nothing held", false, false, 0, 0, "请选择铭文侠客"},
      {"already inscribed", true, true, 1, 5000, "装备已铭文"},
      {"no money, no talisman", true, false, 0, 499, "金钱不足"},
      {"money, no talisman", true, false, 0, 500, name + "数量不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().equipItems.clear();
    auto piece = MakePiece(ItemLevel::普通);
    Hold(material, c.talismans);
    S().jinqian = c.jinqian;
    Open();
    Tab("MingwenBtn");
    Click(Cell(1));
    if (c.chooseHero) {
      Click(kBox + "MingwenDialog/SelectBtn");
      Click("PromptLayer/RoleListWindow/Content/ScrollView/Viewport/Content/RoleItem2");
      EXPECT_TRUE(Text(kBox + "MingwenDialog/Text").ends_with("铭文侠客：燕南飞"));
    }
    // Marked only after the hero is chosen, because choosing one for an inscribed piece is itself
    // refused.
    if (c.inscribed) piece->identifyType = IdentifyType::已鉴定;
    MarkToasts();
    Window().MingwenClick();
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(piece->identifyRoleId, 0);
    EXPECT_EQ(Game().ItemCount(material), c.talismans);
    EXPECT_EQ(S().jinqian, c.jinqian);
  }
}

TEST_F(DuanzaoWindowTest, InscriptionBindsThePieceToTheHeroChosenAndClearsTheChoice) {
  const int material = ItemManager::GetMingwenId(ItemLevel::普通);
  Hero(3);
  auto piece = MakePiece(ItemLevel::普通);
  Hold(material, 1);
  S().jinqian = 600;
  Open();
  Tab("MingwenBtn");
  Click(Cell(1));
  MarkToasts();
  Click(kBox + "MingwenDialog/Btn");
  EXPECT_EQ(LastToast(), "请选择铭文侠客");
  Click(kBox + "MingwenDialog/SelectBtn");
  Click("PromptLayer/RoleListWindow/Content/ScrollView/Viewport/Content/RoleItem2");
  Click(kBox + "MingwenDialog/Btn");
  EXPECT_EQ(piece->identifyType, IdentifyType::已鉴定);
  EXPECT_EQ(piece->identifyRoleId, 3);
  EXPECT_TRUE(piece->identifyPassive.has_value());
  // The price of 500 is taken once from 600; the earlier click without a hero cost nothing.
  EXPECT_EQ(S().jinqian, 100);
  EXPECT_EQ(Game().ItemCount(material), 0);
  EXPECT_EQ(SavedOnDisk()->equipItems[0]->identifyRoleId, 3);
  EXPECT_FALSE(driver_.IsVisible(kBox + "MingwenDialog/SelectBtn"));
  EXPECT_FALSE(driver_.IsVisible(kBox + "MingwenDialog/Btn"));
  EXPECT_TRUE(Text(kBox + "MingwenDialog/Text").ends_with("铭文侠客：燕南飞"));
  // Choosing a hero for an inscribed piece is refused.
  MarkToasts();
  // The select button is hidden by now, so the handler is called directly to reach its own check.
  Window().RoleSelectClick();
  EXPECT_EQ(LastToast(), "装备已铭文");
  EXPECT_FALSE(driver_.IsVisible("PromptLayer/RoleListWindow"));
}

}  // namespace
