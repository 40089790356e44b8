#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextMeasurer.h"
#include "platform/Backends.h"
#include "platform/sdl/PngWriter.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decoded RGBA pixels of a PNG file (empty when it cannot be read).
sdl::RgbaImage Decode(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return {};
  sdl::RgbaImage image{rgba->w, rgba->h, {}};
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    image.pixels.insert(image.pixels.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

// A fresh world that reads the test's own layouts (generated pictures still come from the build).
class SdlGoldenScreenshot : public ::testing::Test {
 protected:
  SdlGoldenScreenshot() : previousRoot_(engine::ResourceRoot()) {
    engine::SetResourceRoot(fs::path(GAME_TEST_DIR) / "resources");
    engine::ClearLayoutCache();
    engine::ClearSpriteCache();
  }
  ~SdlGoldenScreenshot() override {
    if (backend_) backend_->Stop();
    engine::SetResourceRoot(previousRoot_);
    engine::ClearLayoutCache();
    engine::ClearSpriteCache();
  }

  void Start(int width, int height) {
    SurfaceOptions options;
    options.width = width;
    options.height = height;
    backend_ = MakeSurfaceBackend(options);
    ASSERT_TRUE(backend_->Start(engine_));
  }

  // Renders the panel prefab and returns where its screenshot went.
  fs::path RenderPanel(const std::string& name) {
    canvas_ = engine::Instantiate("Prefabs/Golden/Panel");
    EXPECT_TRUE(canvas_) << "the golden layout must load";
    engine_.RunFrame(1.0f / 60.0f);
    fs::path file = fs::path(GAME_BINARY_DIR) / "golden-actual" / (name + ".png");
    EXPECT_TRUE(backend_->WriteScreenshot(file));
    return file;
  }

  engine::Engine engine_;
  std::unique_ptr<DrawingBackend> backend_;
  engine::Ref<engine::GameObject> canvas_;

 private:
  fs::path previousRoot_;
};

TEST_F(SdlGoldenScreenshot, PanelMatchesTheGoldenPicture) {
  Start(540, 960);
  fs::path actual = RenderPanel("Panel");
  ASSERT_FALSE(canvas_->Find("Dialog/Missing")->GetComponent<engine::Image>()->sprite())
      << "a picture nobody generated stays absent";
  fs::path golden = fs::path(GAME_TEST_DIR) / "golden" / "Panel.png";
  if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
    fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture rewritten: " << golden;
  }
  ASSERT_TRUE(fs::exists(golden)) << "no golden picture; run with UPDATE_GOLDEN=1 to make " << golden;
  sdl::RgbaImage want = Decode(golden), got = Decode(actual);
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  int differing = 0;
  for (size_t i = 0; i < want.pixels.size(); i += 4) {
    if (!std::equal(want.pixels.begin() + i, want.pixels.begin() + i + 4, got.pixels.begin() + i))
      ++differing;
  }
  EXPECT_EQ(differing, 0) << "pixels differ from " << golden << "; see " << actual
                          << " (UPDATE_GOLDEN=1 accepts a deliberate change)";
}

TEST_F(SdlGoldenScreenshot, SameFrameGivesTheSameBytes) {
  Start(270, 480);
  fs::path first = RenderPanel("PanelFirst");
  fs::path second = fs::path(GAME_BINARY_DIR) / "golden-actual" / "PanelSecond.png";
  ASSERT_TRUE(backend_->WriteScreenshot(second));
  std::vector<uint8_t> bytes = ReadBytes(first);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, ReadBytes(second));
}

TEST_F(SdlGoldenScreenshot, DrawsWhatTheTreeSays) {
  Start(540, 960);
  fs::path file = RenderPanel("PanelPixels");
  sdl::RgbaImage image = Decode(file);
  ASSERT_EQ(image.width, 540);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Design point (x, y) from the canvas centre, y up, at half scale.
  auto at = [&](float x, float y) {
    return pixel(static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2));
  };
  EXPECT_EQ(at(-450, 600), (std::array<int, 3>{0xF2, 0xE6, 0xCC})) << "dialog panel";
  EXPECT_EQ(at(-390, -30), (std::array<int, 3>{0xE8, 0x54, 0x2F})) << "filled part of the bar";
  EXPECT_EQ(at(390, -30), (std::array<int, 3>{0x5A, 0x5A, 0x5A})) << "empty part of the bar";
  EXPECT_EQ(at(-160, 110), (std::array<int, 3>{0xC8, 0xC8, 0xC8})) << "a missing picture is a plain box";
  EXPECT_NE(at(-300, 110), (std::array<int, 3>{0xC8, 0xC8, 0xC8})) << "a generated picture is drawn";
  EXPECT_EQ(at(0, -845), (std::array<int, 3>{0x2B, 0x2F, 0x3A})) << "row 4 lies outside the mask";
  EXPECT_NE(at(0, 640), (std::array<int, 3>{0xFF, 0x00, 0xFF})) << "an inactive panel is not drawn";
  // The damage number's glyphs run from yellow at their tops to red at their bottoms.
  bool yellow = false, red = false;
  for (int y = 480 + 100; y < 480 + 160; ++y) {
    for (int x = 270 + 50; x < 270 + 250; ++x) {
      auto [r, g, b] = pixel(x, y);
      yellow = yellow || (r > 200 && g > 170 && b < 120);
      red = red || (r > 170 && g < 90 && b < 90);
    }
  }
  EXPECT_TRUE(yellow && red) << "the gradient preset colours the text";
}

TEST_F(SdlGoldenScreenshot, TextSizesComeFromTheRealFont) {
  Start(270, 480);
  canvas_ = engine::Instantiate("Prefabs/Golden/Panel");
  ASSERT_TRUE(canvas_);
  // Latin digits are narrower than half a Chinese character in this font; the stand-in says half.
  auto label = canvas_->Find("Dialog/HpBar/Text")->GetComponent<engine::Text>();
  engine::ApproximateTextMeasurer approximate;
  float real = label->preferredWidth();
  EXPECT_GT(real, 0);
  EXPECT_NE(real, approximate.Measure("650 / 1000", 32, 0).x) << "the SDL measurer must be installed";
  auto content = canvas_->Find("Dialog/Content")->GetComponent<engine::Text>();
  float lineHeight = content->preferredHeight() / 2;
  EXPECT_GT(content->preferredWidth(), 820) << "unwrapped, the long line is wider than its box";
  EXPECT_GT(content->preferredHeight(), lineHeight * 1.5f) << "wrapped in 820 units it takes several lines";
}

}  // namespace
}  // namespace platform
