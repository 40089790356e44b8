#include "platform/sdl/SdlSurfaceBackend.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/SystemServices.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace platform {

std::unique_ptr<DrawingBackend> MakeSurfaceBackend(SurfaceOptions options) {
  return std::make_unique<sdl::SdlSurfaceBackend>(std::move(options));
}

}  // namespace platform

namespace platform::sdl {

bool SdlSurfaceBackend::Start(engine::Engine& engine) {
  // Off screen is headless too: a frame waits for the work the game waits on.
  engine.SetAwaitWork(true);
  std::string error;
  std::unique_ptr<GameFont> font = GameFont::OpenDefault(&error);
  if (!font) {
    engine::LogError("surface back end: " + error);
    return false;
  }
  font_ = std::move(font);
  screen_ = OffscreenScreen::Create(options_.width, options_.height, font_, &error);
  if (!screen_) {
    engine::LogError("surface back end: " + error);
    return false;
  }
  engine::SetTextMeasurer(std::make_shared<SdlTextMeasurer>(font_));
  InstallServices(std::make_unique<HeadlessSystemServices>());
  return true;
}

void SdlSurfaceBackend::Present(engine::Engine& engine) {
  AfterPresent(engine);
}

bool SdlSurfaceBackend::WriteScreenshot(const std::filesystem::path& file) {
  if (!screen_) {
    engine::LogError("surface back end: no screenshot before the back end has started");
    return false;
  }
  screen_->Draw();
  std::string error;
  if (!screen_->WriteScreenshot(file, &error)) {
    engine::LogError("surface back end: " + error);
    return false;
  }
  engine::Log("screenshot written to " + file.string());
  return true;
}

void SdlSurfaceBackend::Stop() {
  engine::SetTextMeasurer(nullptr);
  screen_.reset();
  font_.reset();
}

}  // namespace platform::sdl
