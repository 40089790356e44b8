#include "app/BackendChoice.h"

#include "platform/Backends.h"

namespace {

constexpr int kDefaultHeadlessFrames = 60;

platform::ScreenshotRequest RequestOf(const Options& options) {
  if (options.screenshot.empty()) return {};
  return {options.screenshot, options.frames.value_or(1)};
}

// A screenshot ends the run at its frame unless more frames were asked for.
int FramesFor(const Options& options, int otherwise) {
  if (options.frames) return *options.frames;
  return options.screenshot.empty() ? otherwise : 1;
}

}  // namespace

std::optional<ChosenBackend> ChooseBackend(const Options& options, std::string& error) {
  std::string name = options.backend;
  ChosenBackend chosen;
  if (!options.screenshot.empty() && options.frames == 0) {
    error = "--screenshot needs at least one frame (--frames 1 or more)";
    return std::nullopt;
  }
  if (name.empty()) {
    if (!options.screenshot.empty()) {
      name = "surface";
    } else if (platform::DisplayAvailable()) {
      name = "window";
    } else {
      name = "null";
      chosen.notice = "no display could be opened, so the game runs headless (--backend null)";
      chosen.noDisplay = true;
    }
  }
  if (name == "null") {
    if (!options.screenshot.empty()) {
      error = "--screenshot needs a back end that draws (--backend surface or window)";
      return std::nullopt;
    }
    chosen.backend = std::make_unique<engine::NullBackend>();
    chosen.frames = FramesFor(options, kDefaultHeadlessFrames);
  } else if (name == "surface") {
    platform::SurfaceOptions surface;
    surface.screenshot = RequestOf(options);
    auto backend = platform::MakeSurfaceBackend(surface);
    chosen.drawing = backend.get();
    chosen.backend = std::move(backend);
    chosen.frames = FramesFor(options, kDefaultHeadlessFrames);
  } else if (name == "window") {
    platform::WindowOptions window;
    window.screenshot = RequestOf(options);
    auto backend = platform::MakeWindowBackend(window);
    chosen.drawing = backend.get();
    chosen.backend = std::move(backend);
    chosen.frames = FramesFor(options, -1);
  } else {
    error = "unknown back end \"" + name + "\" (null, surface or window)";
    return std::nullopt;
  }
  return chosen;
}

std::string NoDisplayEnding(int frames) {
  return "ran " + std::to_string(frames) + (frames == 1 ? " frame" : " frames") +
         " headless and stopped. Playing needs a desktop session, where the game opens its window; to "
         "look at it without one, run the same command under xvfb-run -s \"-screen 0 1080x1920x24\" and add "
         "--backend window --screenshot FILE --frames N";
}
