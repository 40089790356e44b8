#include "engine/Backend.h"

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/TextMeasurer.h"

namespace engine {

int RunLoop(Engine& engine, Backend& backend, int maxFrames, const std::function<void(int)>& afterFrame) {
  int frames = 0;
  while (!engine.IsQuitting() && (maxFrames < 0 || frames < maxFrames)) {
    backend.PollInput(engine);
    engine.RunFrame(backend.FrameStep());
    backend.Present(engine);
    ++frames;
    if (afterFrame) afterFrame(frames);
  }
  return frames;
}

bool NullBackend::Start(Engine& engine) {
  engine.SetAwaitWork(true);
  Screen::SetSize(1080, 1920);
  SetTextMeasurer(nullptr);
  return true;
}

}  // namespace engine
