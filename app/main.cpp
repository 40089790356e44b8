#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/BackendChoice.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/Backends.h"
#include "ui/startup/StartupStatus.h"

namespace {

// The exit status of a run that has ended.
int Outcome(const ChosenBackend& chosen, const ScriptRunner* script) {
  if (!StartupFailure().empty()) {
    std::fprintf(stderr, "game: start-up failed: %s\n", StartupFailure().c_str());
    return 1;
  }
  if (script && script->failed()) {
    std::fprintf(stderr, "game: %s\n", script->failure().c_str());
    return 1;
  }
  if (script && !script->finished() && !script->quitByScript()) {
    std::fprintf(stderr, "game: the run ended at script %s\n", script->Position().c_str());
    return 1;
  }
  if (chosen.drawing && chosen.drawing->screenshotFailed()) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  std::optional<Options> options = ParseOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", Usage().c_str());
    return 0;
  }
  std::optional<ChosenBackend> chosen = ChooseBackend(*options, error);
  if (!chosen) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  std::optional<std::vector<ScriptStep>> steps;
  if (!options->script.empty() && !(steps = LoadScript(options->script, error))) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  bool window = chosen->backend->name() == "window";
  if (!SetUpGame(*options, argc, argv, window, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  // On the log's stream, so that a captured log keeps the order things happened in.
  if (!chosen->notice.empty()) std::fprintf(stderr, "game: %s\n", chosen->notice.c_str());
  if (options->seed) engine::GameRandom().Seed(*options->seed);

  engine::Engine engine;
  engine::Backend& backend = *chosen->backend;
  if (!backend.Start(engine)) {
    std::fprintf(stderr, "game: the %s back end could not start\n", std::string(backend.name()).c_str());
    return 1;
  }
  if (!engine::LoadScene("Scenes/Boot")) {
    std::fprintf(stderr, "game: the boot scene \"Scenes/Boot\" is missing\n");
    return 1;
  }
  std::unique_ptr<ScriptRunner> script;
  if (steps) script = std::make_unique<ScriptRunner>(engine, std::move(*steps), chosen->drawing);
  // A script runs until it ends unless a frame count is given.
  int frames = script && !options->frames ? -1 : chosen->frames;
  const int ran = engine::RunLoop(engine, backend, frames, [&](int) {
    if (script) script->AfterFrame();
    // Headless, a start-up that cannot go on ends the run; a window stays for the player to read.
    if (!StartupFailure().empty() && !window) engine.Quit();
  });
  backend.Stop();
  const int status = Outcome(*chosen, script.get());
  if (chosen->noDisplay) std::fprintf(stderr, "game: %s\n", NoDisplayEnding(ran).c_str());
  return status;
}
