#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

constexpr int kDefaultNullFrames = 60;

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
  if (options->backend == "surface" || options->backend == "window") {
    std::fprintf(stderr, "game: the %s back end is not part of this build yet; use --backend null\n",
                 options->backend.c_str());
    return 2;
  }
  if (options->backend.empty())
    std::printf("game: no drawing back end in this build yet; running the null back end\n");
  if (options->seed) engine::GameRandom().Seed(*options->seed);

  engine::Engine engine;
  engine::NullBackend backend;
  if (!backend.Start(engine)) return 1;
  int frames = options->frames.value_or(kDefaultNullFrames);
  std::printf("game: started in the null back end; the game itself is not built yet, running %d frames\n",
              frames);
  int ran = engine::RunLoop(engine, backend, frames);
  backend.Stop();
  std::printf("game: ran %d frames, exiting\n", ran);
  return 0;
}
