#pragma once

#include <memory>

#include "platform/Backends.h"
#include "platform/sdl/OffscreenScreen.h"

namespace platform::sdl {

class SdlSurfaceBackend : public DrawingBackend {
 public:
  explicit SdlSurfaceBackend(SurfaceOptions options) : options_(std::move(options)) {
    screenshot_ = options_.screenshot;
  }

  std::string_view name() const override { return "surface"; }
  bool Start(engine::Engine& engine) override;
  void PollInput(engine::Engine&) override {}
  float FrameStep() override { return options_.step; }
  void Present(engine::Engine& engine) override;
  void Stop() override;
  bool WriteScreenshot(const std::filesystem::path& file) override;

  OffscreenScreen* screen() { return screen_.get(); }

 private:
  SurfaceOptions options_;
  std::shared_ptr<GameFont> font_;
  std::unique_ptr<OffscreenScreen> screen_;
};

}  // namespace platform::sdl
