#include "CanvasFixture.h"

namespace {

class MainGroupTest : public CanvasTest {
 protected:
  void SetUp() override { BootOrFail(); }
};

TEST_F(MainGroupTest, HideCoversEveryBaseWindowAndShowRestoresTheGroupAsItWas) {
  windows().ShowMain();
  windows().XiakeWindow();
  windows().Prompt("开始战斗");
  windows().MainHide();
  windows().BattleWindowShow();
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/MainWindow"));
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/XiakeWindow"));
  EXPECT_TRUE(driver_.IsVisible("Battle/BattleWindow"));
  EXPECT_TRUE(driver_.IsVisible("PromptLayer/PromptWindow"));

  windows().BattleWindwoHide();
  windows().MainShow();
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/MainWindow"));
  EXPECT_TRUE(driver_.IsVisible("Main/Windows/XiakeWindow"));
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/MenuWindow"));
  EXPECT_FALSE(driver_.IsVisible("Main/Windows/ItemWindow"));
  EXPECT_FALSE(driver_.IsVisible("Battle/BattleWindow"));
}

TEST_F(MainGroupTest, FacadeOpensEachWindow) {
  struct Case {
    const char* path;
    std::function<void(WindowManager&)> open;
  };
  const Case cases[] = {
      {"Main/Windows/MenuWindow", [](WindowManager& w) { w.ShowMenu(); }},
      {"PromptLayer/ErrorWindow", [](WindowManager& w) { w.ErrorWindow(); }},
      {"PromptLayer/LevelWindow", [](WindowManager& w) { w.LevelWindowShow(3, LevelItemType::关卡); }},
      {"Main/Windows/JianghuWindow", [](WindowManager& w) { w.JianghuWindow(); }},
      {"PromptLayer/JoinXiakeWindow",
       [](WindowManager& w) {
         w.JoinXiakeWindow({{RoleType::侠客, 2}});
       }},
      {"PromptLayer/RoleWindow", [](WindowManager& w) { w.RoleWindowShow(2); }},
      {"PromptLayer/ItemDialogWindow",
       [](WindowManager& w) { w.ItemDialog(std::make_shared<Item>(), true); }},
      {"PromptLayer/RoleListWindow", [](WindowManager& w) { w.RoleList({}, {}); }},
      {"PromptLayer/ItemListWindow", [](WindowManager& w) { w.ItemList({}, {}); }},
      {"PromptLayer/GetItemWindow", [](WindowManager& w) { w.GetItemWindowMg(); }},
      {"PromptLayer/ItemHelpWindow", [](WindowManager& w) { w.ItemHelpShow(); }},
      {"Main/Windows/ZhenrongWindow", [](WindowManager& w) { w.ZhenrongWindow(); }},
      {"Main/Windows/XunlianWindow", [](WindowManager& w) { w.XunlianWindow(); }},
      {"Main/Windows/EquipListWindow", [](WindowManager& w) { w.EquipListWindow(); }},
      {"Main/Windows/EquipWindow", [](WindowManager& w) { w.EquipWindow(std::make_shared<Role>()); }},
      {"Main/Windows/DuanzaoWindow", [](WindowManager& w) { w.DuanzaoWindow(); }},
      {"Main/Windows/ItemWindow", [](WindowManager& w) { w.ItemWindow(); }},
      {"Main/Windows/XunfangWindow", [](WindowManager& w) { w.XunfangWindowShow(); }},
      {"Main/Windows/DuihuanWindow", [](WindowManager& w) { w.DuihuanWindowShow(DuihuanType::物品); }},
      {"Main/Windows/KuojianWindow", [](WindowManager& w) { w.KuojianWindow(); }},
      {"Main/Windows/ImportantWindow", [](WindowManager& w) { w.ImportantWindowShow(); }},
      {"PromptLayer/SettingWindow", [](WindowManager& w) { w.ShowSettingWindow(false); }},
      {"Main/Windows/MessageWindow", [](WindowManager& w) { w.MessageWindowShow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(driver_.IsVisible(c.path));
    c.open(windows());
    EXPECT_TRUE(driver_.IsVisible(c.path));
  }
}

TEST(WindowManagerBeforeInit, FacadeCallsAreLoggedNotFollowed) {
  engine::Engine world;
  std::vector<std::string> logged;
  auto previous =
      engine::SetLogSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  WindowManager::Instance().Prompt("x");
  WindowManager::Instance().MainHide();
  engine::SetLogSink(previous);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("no PromptWindow"), std::string::npos);
  EXPECT_NE(logged[1].find("no Main"), std::string::npos);
}

}  // namespace
