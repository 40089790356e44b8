#include <cstdio>
#include <string>
#include <vector>

#include "app/BackendChoice.h"
#include "app/Options.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "platform/Backends.h"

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
  if (!chosen->notice.empty()) std::printf("game: %s\n", chosen->notice.c_str());
  if (options->seed) engine::GameRandom().Seed(*options->seed);

  engine::Engine engine;
  engine::Backend& backend = *chosen->backend;
  if (!backend.Start(engine)) {
    std::fprintf(stderr, "game: the %s back end could not start\n", std::string(backend.name()).c_str());
    return 1;
  }
  std::printf("game: started in the %s back end\n", std::string(backend.name()).c_str());
  int ran = engine::RunLoop(engine, backend, chosen->frames);
  backend.Stop();
  std::printf("game: ran %d frames, exiting\n", ran);
  if (chosen->drawing && chosen->drawing->screenshotFailed()) return 1;
  return 0;
}
