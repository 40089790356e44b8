#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TextMeasurer.h"
#include "platform/Backends.h"
#include "platform/SystemServices.h"
#include "support/ScratchDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class SdlSurfaceBackend : public ::testing::Test {
 protected:
  SdlSurfaceBackend() {
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(message);
    });
    dir_ = test_support::ScratchDir("surface-test");
  }
  ~SdlSurfaceBackend() override {
    SetFontFile({});
    engine::SetLogSink(previousSink_);
  }

  std::unique_ptr<DrawingBackend> Make(ScreenshotRequest request) {
    SurfaceOptions options;
    options.width = 108;
    options.height = 192;
    options.screenshot = std::move(request);
    return MakeSurfaceBackend(options);
  }

  engine::Engine engine_;
  fs::path dir_;
  std::vector<std::string> errors_;

 private:
  engine::LogSink previousSink_;
};

TEST_F(SdlSurfaceBackend, WritesTheRequestedFrameAndRunsOn) {
  auto backend = Make({dir_ / "frame3.png", 3});
  ASSERT_TRUE(backend->Start(engine_));
  EXPECT_EQ(engine::Screen::width(), 108);
  EXPECT_EQ(engine::Screen::height(), 192);
  int frames = 0;
  engine::RunLoop(engine_, *backend, 5, [&](int ran) {
    frames = ran;
    EXPECT_EQ(fs::exists(dir_ / "frame3.png"), ran >= 3) << "after frame " << ran;
  });
  EXPECT_EQ(frames, 5);
  EXPECT_FALSE(backend->screenshotFailed());
  SDL_Surface* picture = IMG_Load((dir_ / "frame3.png").c_str());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 108);
  EXPECT_EQ(picture->h, 192);
  SDL_FreeSurface(picture);
  backend->Stop();
}

TEST_F(SdlSurfaceBackend, AScreenshotThatCannotBeWrittenFailsTheRun) {
  auto backend = Make({"/proc/no-such-folder/shot.png", 2});
  ASSERT_TRUE(backend->Start(engine_));
  int ran = engine::RunLoop(engine_, *backend, 10);
  EXPECT_EQ(ran, 2) << "the run stops at the frame it could not write";
  EXPECT_TRUE(backend->screenshotFailed());
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("/proc/no-such-folder/shot.png"), std::string::npos);
  backend->Stop();
}

TEST_F(SdlSurfaceBackend, WithoutItsFontItRefusesToStart) {
  SetFontFile(dir_ / "missing.ttf");
  auto backend = Make({});
  EXPECT_FALSE(backend->Start(engine_));
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("missing.ttf"), std::string::npos);
}

TEST_F(SdlSurfaceBackend, InstallsTheRealMeasurerAndHeadlessServicesUntilStopped) {
  auto backend = Make({});
  ASSERT_TRUE(backend->Start(engine_));
  EXPECT_EQ(dynamic_cast<const engine::ApproximateTextMeasurer*>(&engine::CurrentTextMeasurer()), nullptr);
  EXPECT_NE(dynamic_cast<HeadlessSystemServices*>(&Services()), nullptr);
  backend->Stop();
  EXPECT_NE(dynamic_cast<const engine::ApproximateTextMeasurer*>(&engine::CurrentTextMeasurer()), nullptr);
}

}  // namespace
}  // namespace platform
