#include <functional>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/Scene.h"
#include "ui/base/SelectLevelItem.h"
#include "ui/battle/BattleRoleIcon.h"
#include "ui/battle/BattleSkillItem.h"
#include "ui/battle/BattleSkillUI.h"
#include "ui/battle/BuduiItem.h"
#include "ui/battle/BuffState.h"
#include "ui/battle/ChooseSkillItem.h"
#include "ui/battle/DamageItem.h"
#include "ui/battle/DebuffItem.h"
#include "ui/battle/HaloChooseed.h"
#include "ui/battle/HpItem.h"
#include "ui/battle/SelectRole.h"
#include "ui/battle/SkillChoosed.h"
#include "ui/battle/SkillState.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/ItemItem.h"
#include "ui/common/Nav.h"
#include "ui/common/PromptItem.h"
#include "ui/common/RewardItem.h"
#include "ui/common/RoleItem.h"
#include "ui/common/SkillItem.h"
#include "ui/common/XiakeItem.h"
#include "ui/economy/AutoZhaomuItem.h"
#include "ui/economy/KuojianItem.h"
#include "ui/economy/XunfangItem.h"
#include "ui/heroes/SlotItem.h"
#include "ui/heroes/XunlianItem.h"
#include "ui/level/EnemyItem.h"
#include "ui/level/JianghuItem.h"
#include "ui/level/JoinXiakeItem.h"

namespace {

struct WindowPath {
  const char* path;
  std::function<bool(const engine::GameObject&)> carriesWindow;
};

template <class T>
WindowPath At(const char* path) {
  return {path, [](const engine::GameObject& object) { return static_cast<bool>(object.GetComponent<T>()); }};
}

// A template and how to run its component's Init (false when the component is missing or lacks a
// child).
struct Template {
  const char* path;
  std::function<bool(engine::GameObject&)> init;
};

template <class T>
Template Cell(const char* path) {
  return {path, [](engine::GameObject& object) {
            engine::Ref<T> cell = object.GetComponent<T>();
            if (!cell) return false;
            cell->Init();
            return cell->missingChildren().empty();
          }};
}

// A floating widget is initialised with the pool it returns to.
template <class T>
Template PooledCell(const char* path) {
  return {path, [](engine::GameObject& object) {
            engine::Ref<T> cell = object.GetComponent<T>();
            if (!cell) return false;
            cell->Init(nullptr);
            return cell->missingChildren().empty();
          }};
}

const std::vector<WindowPath>& AllWindows() {
  static const std::vector<WindowPath> windows = {
      At<JoinXiakeWindow>("PromptLayer/JoinXiakeWindow"),
      At<LevelWindow>("PromptLayer/LevelWindow"),
      At<RoleWindow>("PromptLayer/RoleWindow"),
      At<ItemDialogWindow>("PromptLayer/ItemDialogWindow"),
      At<SkillDialogWindow>("PromptLayer/SkillDialogWindow"),
      At<DialogWindow>("PromptLayer/DialogWindow"),
      At<ConfirmWindow>("PromptLayer/ConfirmWindow"),
      At<PromptWindow>("PromptLayer/PromptWindow"),
      At<RoleListWindow>("PromptLayer/RoleListWindow"),
      At<ItemListWindow>("PromptLayer/ItemListWindow"),
      At<SettingWindow>("PromptLayer/SettingWindow"),
      At<ErrorWindow>("PromptLayer/ErrorWindow"),
      At<GetItemWindow>("PromptLayer/GetItemWindow"),
      At<ItemHelpWindow>("PromptLayer/ItemHelpWindow"),
      At<MenuWindow>("Main/Windows/MenuWindow"),
      At<MainWindow>("Main/Windows/MainWindow"),
      At<ItemWindow>("Main/Windows/ItemWindow"),
      At<XiakeWindow>("Main/Windows/XiakeWindow"),
      At<EquipListWindow>("Main/Windows/EquipListWindow"),
      At<EquipWindow>("Main/Windows/EquipWindow"),
      At<DuanzaoWindow>("Main/Windows/DuanzaoWindow"),
      At<ZhenrongWindow>("Main/Windows/ZhenrongWindow"),
      At<BattleWindow>("Battle/BattleWindow"),
      At<XunlianWindow>("Main/Windows/XunlianWindow"),
      At<KuojianWindow>("Main/Windows/KuojianWindow"),
      At<JianghuWindow>("Main/Windows/JianghuWindow"),
      At<ImportantWindow>("Main/Windows/ImportantWindow"),
      At<XunfangWindow>("Main/Windows/XunfangWindow"),
      At<DuihuanWindow>("Main/Windows/DuihuanWindow"),
      At<MessageWindow>("Main/Windows/MessageWindow"),
  };
  return windows;
}

TEST_F(CanvasTest, AuthoredCanvasHoldsEveryWindowAndEveryChildItsInitFinds) {
  ASSERT_TRUE(canvas_) << Logged();
  EXPECT_TRUE(engine::CheckLayout("Prefabs/Canvas").empty());
  ASSERT_TRUE(Boot()) << Logged();
  EXPECT_TRUE(logged_.empty()) << Logged();
  ASSERT_EQ(AllWindows().size(), 30u);
  for (const WindowPath& window : AllWindows()) {
    SCOPED_TRACE(window.path);
    engine::Ref<engine::GameObject> object = driver_.Resolve(window.path);
    ASSERT_TRUE(object);
    EXPECT_TRUE(window.carriesWindow(*object));
    // Every window starts hidden except the toast layer, which is always on.
    EXPECT_EQ(object->activeSelf(), std::string(window.path) == "PromptLayer/PromptWindow");
  }
}

TEST_F(CanvasTest, ManagersKeepTheCanvasAndEventSystemAcrossSceneLoads) {
  ASSERT_TRUE(canvas_);
  engine::Ref<engine::GameObject> eventSystem = engine::GameObject::Create("EventSystem");
  ASSERT_TRUE(Boot()) << Logged();
  EXPECT_EQ(UIMgr::Instance().canvas, canvas_);
  EXPECT_TRUE(canvas_->dontDestroyOnLoad());
  EXPECT_TRUE(eventSystem->dontDestroyOnLoad());
  EXPECT_TRUE(driver_.Resolve("GameRoot")->dontDestroyOnLoad());
}

TEST_F(CanvasTest, WithoutCanvasTheManagersSaySoAndInitFails) {
  engine::DestroyImmediate(canvas_);
  EXPECT_FALSE(Boot());
  EXPECT_TRUE(LoggedContaining("UI manager load  Canvas failed!!!!!"));
  EXPECT_FALSE(UIMgr::Instance().canvas);
}

// A canvas that lacks a window or one of a window's children fails start-up and names the path.
TEST_F(CanvasTest, MissingPathFailsInitWithThePathInTheLog) {
  struct Case {
    const char* removed;
    const char* logged;
  };
  const Case cases[] = {
      {"Main/Windows/XunfangWindow", "no window at \"Canvas/Main/Windows/XunfangWindow\""},
      {"Battle/BattleWindow", "no window at \"Canvas/Battle/BattleWindow\""},
      {"PromptLayer/DialogWindow/Content/CloseBtn",
       "Canvas/PromptLayer/DialogWindow: no child \"Content/CloseBtn\""},
      {"PromptLayer/ConfirmWindow/Content/Desc",
       "Canvas/PromptLayer/ConfirmWindow: no child \"Content/Desc\""},
      {"PromptLayer/PromptWindow/Content", "Canvas/PromptLayer/PromptWindow: no child \"Content\""},
      {"Main/Windows/MainWindow/Windows/SaveWindow/Content/CloudBtn",
       "Canvas/Main/Windows/MainWindow/Windows/SaveWindow: no child \"Content/CloudBtn\""},
      {"PromptLayer/ItemDialogWindow/Content/SellBtn",
       "Canvas/PromptLayer/ItemDialogWindow: no child \"Content/SellBtn\""},
      {"PromptLayer/LevelWindow/Content/AdBtn", "Canvas/PromptLayer/LevelWindow: no child \"Content/AdBtn\""},
      {"Main/Windows/MainWindow/Windows/SelectLevelWindow/Content/Content/SelectLevelItem10",
       "fewer than 10 SelectLevelItem cells under \"Content/Content\""},
      {"PromptLayer/ItemListWindow/Content/ItemBox/ItemItem16",
       "fewer than 16 ItemItem cells under \"Content/ItemBox\""},
      {"Main/Windows/ItemWindow/Content/ItemContent/ItemItem14",
       "fewer than 14 ItemItem cells under \"Content/ItemContent\""},
      {"Main/Windows/ItemWindow/Window/SellAllWindow/Content/Content2/Level5",
       "Canvas/Main/Windows/ItemWindow/Window/SellAllWindow: no child \"Content/Content2/Level5\""},
      {"Main/Windows/DuihuanWindow/Content/Content/DuihuanItem6",
       "fewer than 6 DuihuanItem cells under \"Content/Content\""},
      {"Main/Windows/MessageWindow/Content/MessageContent/MessageItem6",
       "fewer than 6 MessageItem cells under \"Content/MessageContent\""},
      {"PromptLayer/SettingWindow/AutoSellWindow/Content/Content2/Level0",
       "Canvas/PromptLayer/SettingWindow/AutoSellWindow: no child \"Content/Content2/Level0\""},
      {"Main/Windows/MainWindow/Windows/GiftWindow/Content/Ad/AdItem4/Btn/Text",
       "Canvas/Main/Windows/MainWindow/Windows/GiftWindow: no child \"Content/Ad/AdItem4/Btn/Text\""},
      {"Main/Windows/MainWindow/Main/BtnBox/Join",
       "Canvas/Main/Windows/MainWindow: no child \"Main/BtnBox/Join\""},
      {"Main/Windows/XunlianWindow/Content/Content/XunlianItem8",
       "fewer than 8 XunlianItem cells under \"Content/Content\""},
      {"Main/Windows/XunlianWindow/XunlianLevelUpWindow/Content/Btn",
       "Canvas/Main/Windows/XunlianWindow/XunlianLevelUpWindow: no child \"Content/Btn\""},
      {"Main/Windows/EquipWindow/Content/ItemList/Content/ItemItem10",
       "fewer than 10 ItemItem cells under \"Content/ItemList/Content\""},
      {"Main/Windows/EquipWindow/Content/Xiake/Equip/Shipin2/Lock",
       "Canvas/Main/Windows/EquipWindow/Content/Xiake/Equip/Shipin2: no child \"Lock\""},
      {"Main/Windows/DuanzaoWindow/Window/ZaichuWindow/Content/AdBtn",
       "Canvas/Main/Windows/DuanzaoWindow/Window/ZaichuWindow: no child \"Content/AdBtn\""},
      {"Main/Windows/ZhenrongWindow/Content/Xiake/ZhenrongItem5/Border",
       "Canvas/Main/Windows/ZhenrongWindow: no child \"Content/Xiake/ZhenrongItem5/Border\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    engine::Engine world;
    logged_.clear();
    RegisterUiComponents();
    engine::Ref<engine::GameObject> canvas = engine::Instantiate("Prefabs/Canvas");
    ASSERT_TRUE(canvas);
    canvas->SetName("Canvas");
    engine::DestroyImmediate(canvas->Find(c.removed));
    EXPECT_FALSE(Boot());
    EXPECT_TRUE(LoggedContaining(c.logged)) << Logged();
  }
}

// Every template a window makes cells or toasts from has the children its component finds.
TEST_F(CanvasTest, CellTemplatesFindTheirChildren) {
  const Template templates[] = {
      Cell<PromptItem>("Prefabs/UI/PromptItem"),
      Cell<AtkTypeUI>("Prefabs/UI/AtkType"),
      Cell<GenderTypeUI>("Prefabs/UI/GenderType"),
      Cell<Nav>("Prefabs/UI/Nav"),
      Cell<ItemItem>("Prefabs/UI/ItemItem"),
      Cell<XiakeItem>("Prefabs/UI/XiakeItem"),
      Cell<SkillItem>("Prefabs/UI/SkillItem"),
      Cell<RoleItem>("Prefabs/UI/RoleItem"),
      Cell<RewardItem>("Prefabs/UI/RewardItem"),
      Cell<SelectLevelItem>("Prefabs/UI/SelectLevelItem"),
      Cell<EnemyItem>("Prefabs/UI/EnemyItem"),
      Cell<JianghuItem>("Prefabs/UI/JianghuItem"),
      Cell<JoinXiakeItem>("Prefabs/UI/JoinXiakeItem"),
      Cell<XunlianItem>("Prefabs/UI/XunlianItem"),
      Cell<SlotItem>("Prefabs/UI/SlotItem"),
      Cell<XunfangItem>("Prefabs/UI/XunfangItem"),
      Cell<KuojianItem>("Prefabs/UI/KuojianItem"),
      Cell<AutoZhaomuItem>("Prefabs/UI/AutoZhaomuItem"),
      PooledCell<HpItem>("Prefabs/UI/HpItem"),
      PooledCell<DebuffItem>("Prefabs/UI/DebuffItem"),
      Cell<BuduiItem>("Prefabs/UI/BuduiItem"),
      Cell<BattleRoleIcon>("Prefabs/UI/BattleRoleIcon"),
      Cell<ChooseSkillItem>("Prefabs/UI/ChooseSkillItem"),
      Cell<BattleSkillItem>("Prefabs/UI/BattleSkillItem"),
      Cell<BuffState>("Prefabs/UI/BuffState"),
      Cell<SkillState>("Prefabs/UI/SkillState"),
      Cell<HaloChooseed>("Prefabs/UI/HaloChoosed"),
      Cell<SkillChoosed>("Prefabs/UI/SkillChoosed"),
      Cell<SelectRole>("Prefabs/UI/SelectRole"),
      PooledCell<DamageItem>("Prefabs/UI/DamageItem"),
      PooledCell<BattleSkillUI>("Prefabs/UI/BattleSkillUI"),
  };
  for (const Template& t : templates) {
    SCOPED_TRACE(t.path);
    logged_.clear();
    engine::Ref<engine::GameObject> object = engine::Instantiate(t.path, canvas_);
    ASSERT_TRUE(object) << Logged();
    EXPECT_TRUE(t.init(*object));
    EXPECT_TRUE(logged_.empty()) << Logged();
  }
}

}  // namespace
