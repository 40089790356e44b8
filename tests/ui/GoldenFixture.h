#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/Backends.h"

inline std::vector<char> ReadGoldenBytes(const std::filesystem::path& file) {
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
    const std::filesystem::path actual =
        std::filesystem::path(GAME_BINARY_DIR) / "golden-actual" / (name + ".png");
    ASSERT_TRUE(backend_->WriteScreenshot(actual));
    const std::filesystem::path golden = std::filesystem::path(GAME_TEST_DIR) / "golden" / (name + ".png");
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::filesystem::create_directories(golden.parent_path());
      std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
      GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    ASSERT_TRUE(std::filesystem::exists(golden))
        << "no golden picture; run with UPDATE_GOLDEN=1 to make " << golden;
    EXPECT_TRUE(ReadGoldenBytes(actual) == ReadGoldenBytes(golden))
        << "the screen differs from " << golden << "; see " << actual
        << " (UPDATE_GOLDEN=1 accepts a deliberate change)";
  }

  std::unique_ptr<platform::DrawingBackend> backend_;
};
