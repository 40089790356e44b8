#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "battle/BattleRoleExperience.h"
#include "battle/BattleView.h"
#include "platform/Backends.h"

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

TEST_F(ScreenGoldenTest, ResultWindow) {
  windows().BattleWindowShow();
  const std::vector<std::shared_ptr<Item>> items = {Stack(63, 2), Stack(87, 1)};
  const std::vector<BattleRoleExperience> heroes = {{45, 100, 40, 75, false}, {3, 120, 100, 135, true}};
  BattleView::Current().ShowBattleWin(BattleResult::Win, 70, 45, items, heroes);
  ExpectLooksAsKept("ResultWindow");
}

}  // namespace
