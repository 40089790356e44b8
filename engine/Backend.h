#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class Engine;
class TextMeasurer;

// A way to run the game: null (headless), surface (off-screen pictures), window (SDL). A back end
// sets the screen size and the text measurer when it starts, feeds pointer events through
// engine.input().QueuePointer before each frame, gives the frame step, and draws after each frame
// from the object tree (BuildDrawList). It never runs game code of its own.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string_view name() const = 0;
  // Prepares the output; false when it cannot (no display), with the reason logged.
  virtual bool Start(Engine& engine) = 0;
  // Queues this frame's input; may ask the engine to quit (the window was closed).
  virtual void PollInput(Engine& engine) = 0;
  // Seconds of the next frame (fixed when headless).
  virtual float FrameStep() = 0;
  virtual void Present(Engine& engine) = 0;
  virtual void Stop() {}
};

// Runs frames until the engine quits or maxFrames have run (no limit when maxFrames < 0);
// afterFrame (may be empty) runs after each presented frame with the number of frames so far.
// Returns the number of frames run.
int RunLoop(Engine& engine, Backend& backend, int maxFrames, const std::function<void(int)>& afterFrame = {});

// Headless: no pixels, the 1080 x 1920 design screen, the approximate text measurer, a fixed step
// and frames that wait for awaited work, so that every run of the same input is the same game.
class NullBackend : public Backend {
 public:
  explicit NullBackend(float step = 1.0f / 60.0f) : step_(step) {}
  std::string_view name() const override { return "null"; }
  bool Start(Engine& engine) override;
  void PollInput(Engine&) override {}
  float FrameStep() override { return step_; }
  void Present(Engine&) override {}

 private:
  float step_;
};

}  // namespace engine
