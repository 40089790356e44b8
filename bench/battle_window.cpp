// A steady battle of 200 units (both sides fighting, nobody dying, pools warm) in the real window
// back end, drawn and presented every frame with the battle screen's widgets on. Uncapped: the wall
// time of a whole frame, to hold against the 16.7 ms of 60 frames a second. At the game's 60 frames
// a second (slept to, and in step with the display where the renderer can): 16.7 ms a frame and
// sim_s_per_wall_s 1 when the window keeps up.
// Needs a display: run it under Xvfb, e.g.
//   xvfb-run -s "-screen 0 1080x1920x24" build/bench/bench_battle_window
#include <benchmark/benchmark.h>

#include "battle/support/BattleHarness.h"
#include "bench/support/SteadyBattle.h"
#include "engine/Time.h"
#include "player/Save.h"

namespace {

battle_harness::Options WindowOptions() {
  battle_harness::Options options = steady_battle::EmptyFieldOptions();
  options.backend = battle_harness::BackendKind::Window;
  options.editSave = [](Save& save) {
    save.battleRoleIds = {};
    save.setting.showHp = true;
    save.setting.showDamage = true;
    save.setting.showSkill = true;
  };
  return options;
}

void MeasureBattle(benchmark::State& state, int framesPerSecond) {
  const int units = static_cast<int>(state.range(0));
  battle_harness::World world(WindowOptions());
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  world.Begin();
  engine::Time::SetTargetFrameRate(framesPerSecond);
  steady_battle::Populate(world.battle(), units);
  steady_battle::WarmUp(world);
  steady_battle::MeasureFrames(state, world);
}

// Uncapped (rate 0), a frame shows what it costs.
void BM_BattleWindow(benchmark::State& state) {
  MeasureBattle(state, 0);
}

void BM_BattleWindowAt60(benchmark::State& state) {
  MeasureBattle(state, 60);
}

BENCHMARK(BM_BattleWindow)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
// Ten seconds of frames, long enough that dropped frames show in the rate; one run, one warm-up.
BENCHMARK(BM_BattleWindowAt60)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace
