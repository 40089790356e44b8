#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/Backend.h"

namespace platform {
class DrawingBackend;
}

// The back end the command line asks for. Without --backend: a window when a display can be
// opened, else the null back end with a notice saying so (the surface back end when only a
// screenshot is wanted).
struct ChosenBackend {
  std::unique_ptr<engine::Backend> backend;
  platform::DrawingBackend* drawing = nullptr;  // the same back end, when it draws
  int frames = -1;                              // frames to run; -1: until the game quits
  std::string notice;                           // what to tell the player before starting
  bool noDisplay = false;                       // headless only because no window could be opened
};

// Nothing, with the reason in error, when the options cannot be served.
std::optional<ChosenBackend> ChooseBackend(const Options& options, std::string& error);

// What to tell the player when a run that had no display has ended: that it stopped, and how to
// play instead.
std::string NoDisplayEnding(int frames);
