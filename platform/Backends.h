#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace platform {

// "Write frame N (counted from 1) to this PNG file."
struct ScreenshotRequest {
  std::filesystem::path file;  // empty: none
  int frame = 0;
};

// A back end that draws (surface or window): it can write what it shows to a PNG file.
class DrawingBackend : public engine::Backend {
 public:
  // Draws the tree as it stands and writes it; false (and logged) when it cannot.
  virtual bool WriteScreenshot(const std::filesystem::path& file) = 0;
  // A requested screenshot could not be written; the run has failed.
  bool screenshotFailed() const { return screenshotFailed_; }

 protected:
  // Counts a presented frame and takes the requested screenshot at its frame; a failure quits.
  void AfterPresent(engine::Engine& engine);
  ScreenshotRequest screenshot_;

 private:
  int presented_ = 0;
  bool screenshotFailed_ = false;
};

// Off screen: SDL's software renderer, no display needed. It draws only when a picture is wanted,
// so a long headless run costs what the null back end costs.
struct SurfaceOptions {
  int width = 1080;
  int height = 1920;
  float step = 1.0f / 60.0f;
  ScreenshotRequest screenshot;
};

std::unique_ptr<DrawingBackend> MakeSurfaceBackend(SurfaceOptions options);

// A real window (portrait, the design canvas letterboxed into it), mouse and touch as pointers,
// frames at Time::targetFrameRate with measured frame times. Closing the window quits.
struct WindowOptions {
  std::string title = "Jianghu";
  int height = 0;  // 0: fit the display
  ScreenshotRequest screenshot;
};

std::unique_ptr<DrawingBackend> MakeWindowBackend(WindowOptions options);

// Whether a window can be opened here that someone can see.
bool DisplayAvailable();

// The font file to draw with, overriding GAME_FONT and the fontconfig match (empty: no override).
void SetFontFile(std::filesystem::path file);

}  // namespace platform
