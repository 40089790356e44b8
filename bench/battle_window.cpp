// A steady battle of 200 units (both sides fighting, nobody dying, pools warm) in the real window
// back end, drawn and presented every frame with the battle screen's widgets on, the frame rate
// uncapped: the wall time of a whole frame, to hold against the 16.7 ms of 60 frames a second.
// Needs a display: run it under Xvfb, e.g.
//   xvfb-run -s "-screen 0 1080x1920x24" build/bench/bench_battle_window
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/Battle.h"
#include "battle/BattleRole.h"
#include "battle/support/BattleHarness.h"
#include "bench/support/HeapCount.h"
#include "bench/support/SteadyBattle.h"
#include "data/YuanzhuData.h"
#include "engine/Time.h"
#include "player/Save.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A level with no waves: the field holds only the units the benchmark places.
battle_harness::Options SteadyOptions(bool overlay) {
  battle_harness::Options options;
  options.backend = battle_harness::BackendKind::Window;
  options.levelId = 1;
  options.seed = 7;
  options.editSave = [overlay](Save& save) {
    save.battleRoleIds = {};
    save.setting.showHp = overlay;
    save.setting.showDamage = overlay;
    save.setting.showSkill = overlay;
  };
  options.levels =
      "LevelId,LevelName,levelDesc,buildId,LevelItems,RewardDatas,YuanzhuDatas,join,DuihuanIds\n"
      "1,空地,,0,,,,0,\n";
  return options;
}

void BM_BattleWindow(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  battle_harness::World world(SteadyOptions(true));
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  world.Begin();
  // The game asks for 60 frames a second at start-up; uncapped, a frame shows what it costs.
  engine::Time::SetTargetFrameRate(0);
  steady_battle::Populate(world.battle(), units);
  // The two sides meet and every pool fills before anything is measured.
  world.Frames(60 * 5);
  const long before = HeapAllocations();
  int64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.Frame();
    ++frames;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long allocated = HeapAllocations() - before;
  state.counters["units"] =
      static_cast<double>(world.battle().Actors().size() + world.battle().Enemies().size());
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["sim_s_per_wall_s"] = wall > 0 ? static_cast<double>(frames) * kStep / wall : 0;
}

BENCHMARK(BM_BattleWindow)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
