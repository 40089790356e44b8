#include "platform/Backends.h"

#include "engine/Engine.h"
#include "platform/sdl/FontLocator.h"

namespace platform {

void DrawingBackend::AfterPresent(engine::Engine& engine) {
  ++presented_;
  if (screenshot_.file.empty() || presented_ != screenshot_.frame) return;
  if (!WriteScreenshot(screenshot_.file)) {
    screenshotFailed_ = true;
    engine.Quit();
  }
}

void SetFontFile(std::filesystem::path file) {
  sdl::SetFontOverride(std::move(file));
}

}  // namespace platform
