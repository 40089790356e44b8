#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/DrawListSnapshot.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Math.h"
#include "platform/Backends.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GameFont.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform::sdl {

class SdlWindowBackend : public DrawingBackend {
 public:
  explicit SdlWindowBackend(WindowOptions options) : options_(std::move(options)) {
    screenshot_ = options_.screenshot;
  }
  ~SdlWindowBackend() override;

  std::string_view name() const override { return "window"; }
  bool Start(engine::Engine& engine) override;
  void PollInput(engine::Engine& engine) override;
  float FrameStep() override;
  void Present(engine::Engine& engine) override;
  void Stop() override;
  bool WriteScreenshot(const std::filesystem::path& file) override;

  // Draws the current frame and reads back the canvas area (for screenshots and tests).
  RgbaImage Capture();

  SDL_Window* window() const { return window_; }
  // The letterboxed area the canvas is drawn in, in output pixels.
  const SDL_Rect& viewport() const { return viewport_; }
  // Output pixels per window coordinate (above 1 on high-density screens).
  float pixelScale() const { return pixelScale_; }

 private:
  void UpdateViewport();
  // Window coordinates (y down) to engine screen pixels (y up, inside the viewport).
  engine::Vector2 ToScreen(float windowX, float windowY) const;
  // Engine screen pixels to window coordinates (the inverse of ToScreen).
  SDL_Rect ToWindow(const engine::Rect& screen) const;
  void HandleEvent(engine::Engine& engine, const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  int FingerSlot(SDL_FingerID finger, bool create);
  void ReleaseFinger(SDL_FingerID finger);
  void FollowTextFocus();
  void HandleWheel(engine::Input& input, const SDL_MouseWheelEvent& wheel);
  void DrawFrame();
  void DrawPreparedFrame();
  void FollowFrameCap(int rate);

  WindowOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<GameFont> font_;
  std::unique_ptr<SceneRenderer> scene_;
  SDL_Rect viewport_{0, 0, 1, 1};
  float pixelScale_ = 1;
  FramePacer pacer_;
  engine::DrawListSnapshot shown_;  // what the window shows
  bool vsync_ = true;               // what the renderer was last asked for
  bool textInput_ = false;
  // The field the system's text entry was placed for.
  engine::Ref<engine::InputField> textField_;
  std::vector<SDL_FingerID> fingers_;  // slot i is finger id i + 1; the mouse is finger 0
};

}  // namespace platform::sdl
