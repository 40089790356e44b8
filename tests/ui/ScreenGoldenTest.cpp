#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/ImportantManager.h"
#include "platform/Backends.h"
#include "ui/economy/GiftWindow.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Screens drawn by the surface back end at half the design size, compared byte for byte with
// pictures that were looked at once and kept (the PNG writer gives the same bytes for the same
// frame). After a deliberate change of a layout, run with UPDATE_GOLDEN=1, look at the new
// pictures under tests/ui/golden and keep them.
class ScreenGoldenTest : public ScreenTest {
 protected:
  void SetUp() override {
    platform::SurfaceOptions options;
    options.width = 540;
    options.height = 960;
    backend_ = platform::MakeSurfaceBackend(options);
    ASSERT_TRUE(backend_->Start(engine_));
    ScreenTest::SetUp();
    // A returning player's game, the same every run.
    S().jinqian = 8888;
    S().level = 3;
    S().overLevels = {1, 2, 3, 4};
    S().messages = {10010001};
    Game().AddXiake(3);
  }
  void TearDown() override {
    if (backend_) backend_->Stop();
    engine::Screen::SetSize(1080, 1920);
  }

  void ExpectLooksAsKept(const std::string& name) {
    driver_.Step(2);
    const fs::path actual = fs::path(GAME_BINARY_DIR) / "golden-actual" / (name + ".png");
    ASSERT_TRUE(backend_->WriteScreenshot(actual));
    const fs::path golden = fs::path(GAME_TEST_DIR) / "golden" / (name + ".png");
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
      fs::create_directories(golden.parent_path());
      fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
      GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden picture; run with UPDATE_GOLDEN=1 to make " << golden;
    EXPECT_TRUE(ReadBytes(actual) == ReadBytes(golden))
        << "the screen differs from " << golden << "; see " << actual
        << " (UPDATE_GOLDEN=1 accepts a deliberate change)";
  }

  std::unique_ptr<platform::DrawingBackend> backend_;
};

TEST_F(ScreenGoldenTest, BaseScreen) {
  windows().ShowMain();
  ExpectLooksAsKept("BaseScreen");
}

TEST_F(ScreenGoldenTest, LevelWindow) {
  windows().ShowMain();
  windows().LevelWindowShow(3, LevelItemType::关卡);
  ExpectLooksAsKept("LevelWindow");
}

TEST_F(ScreenGoldenTest, RegionWindow) {
  windows().ShowMain();
  windows().JianghuWindow();
  ExpectLooksAsKept("RegionWindow");
}

// The bag's consumables, the sell-all window over it.
TEST_F(ScreenGoldenTest, ItemWindow) {
  S().propItems.clear();
  Stack(38, 12);
  Stack(68, 3);
  Stack(55, 40);
  windows().ShowMain();
  windows().ItemWindow();
  ExpectLooksAsKept("ItemWindow");
}

TEST_F(ScreenGoldenTest, SellAllWindow) {
  S().setting.sellAllEquip = true;
  S().setting.sellAllLevel0 = true;
  windows().ShowMain();
  windows().ItemWindow();
  Click("Main/Windows/ItemWindow/Content/ItemBox/SellAllBtn");
  ExpectLooksAsKept("SellAllWindow");
}

TEST_F(ScreenGoldenTest, DuihuanWindow) {
  windows().ShowMain();
  windows().DuihuanWindowShow(DuihuanType::物品);
  ExpectLooksAsKept("DuihuanWindow");
}

TEST_F(ScreenGoldenTest, DuihuanCountWindow) {
  Stack(38, 3);
  windows().ShowMain();
  windows().DuihuanWindowShow(DuihuanType::物品);
  Click("Main/Windows/DuihuanWindow/Content/Content/DuihuanItem3/Content/Btn");
  ExpectLooksAsKept("DuihuanCountWindow");
}

TEST_F(ScreenGoldenTest, XunfangWindow) {
  Game().AddDuihuanId(2);
  Game().AddDuihuanId(21);
  windows().ShowMain();
  windows().XunfangWindowShow();
  ExpectLooksAsKept("XunfangWindow");
}

TEST_F(ScreenGoldenTest, GiftWindow) {
  S().adData = AdData{1709308800, 10, 4, 5, 0, false};
  windows().ShowMain();
  driver_.Resolve("Main/Windows/MainWindow/Windows/GiftWindow")->GetComponent<GiftWindow>()->Show(1709308800);
  ExpectLooksAsKept("GiftWindow");
}

TEST_F(ScreenGoldenTest, ImportantWindow) {
  ASSERT_TRUE(ImportantManager::Instance().Init());
  S().importantHp = 2;
  S().importantBuduiHp = 1;
  windows().ShowMain();
  windows().ImportantWindowShow();
  ExpectLooksAsKept("ImportantWindow");
}

TEST_F(ScreenGoldenTest, ImportantLevelUpWindow) {
  ASSERT_TRUE(ImportantManager::Instance().Init());
  windows().ShowMain();
  windows().ImportantWindowShow();
  Click("Main/Windows/ImportantWindow/Content/BtnBox1/HpBtn");
  ExpectLooksAsKept("ImportantLevelUpWindow");
}

TEST_F(ScreenGoldenTest, KuojianWindow) {
  Game().AddUnlockBuildId(1);
  Game().AddUnlockBuildId(2);
  windows().ShowMain();
  windows().KuojianWindow();
  ExpectLooksAsKept("KuojianWindow");
}

TEST_F(ScreenGoldenTest, SettingWindow) {
  S().setting.showHp = true;
  S().setting.autoZhaomu = true;
  windows().ShowMain();
  windows().ShowSettingWindow(true);
  ExpectLooksAsKept("SettingWindow");
}

TEST_F(ScreenGoldenTest, AutoZhaomuWindow) {
  Game().AddBudui(22);
  S().buduis.back()->autoZhaomu = false;
  windows().ShowMain();
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/AutoZhaomuSetting");
  ExpectLooksAsKept("AutoZhaomuWindow");
}

TEST_F(ScreenGoldenTest, AutoSellWindow) {
  S().setting.autoSellLevel0 = true;
  windows().ShowMain();
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/AutoSell");
  ExpectLooksAsKept("AutoSellWindow");
}

TEST_F(ScreenGoldenTest, BattleInfoWindow) {
  windows().ShowMain();
  windows().ShowSettingWindow(false);
  Click("PromptLayer/SettingWindow/Content/Info");
  ExpectLooksAsKept("BattleInfoWindow");
}

TEST_F(ScreenGoldenTest, MessageWindow) {
  S().messages = {10001, 20001, 30000007};
  windows().ShowMain();
  windows().MessageWindowShow();
  ExpectLooksAsKept("MessageWindow");
}

}  // namespace
