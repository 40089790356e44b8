// What the battle screen's floating widgets add to a steady battle frame of 200 units (both sides
// fighting, nobody dying, pools warm): health bars, damage numbers and skill names on, against all
// three off in the player's settings. Reports microseconds per frame and heap allocations a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/Battle.h"
#include "battle/BattleRole.h"
#include "battle/support/BattleHarness.h"
#include "bench/support/HeapCount.h"
#include "bench/support/SteadyBattle.h"
#include "data/YuanzhuData.h"
#include "player/Save.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A level with no waves: the field holds only the units the benchmark places.
battle_harness::Options SteadyOptions(bool overlay) {
  battle_harness::Options options;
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

void BM_BattleScreen(benchmark::State& state) {
  const int units = 200;
  battle_harness::World world(SteadyOptions(state.range(0) != 0));
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  world.Begin();
  steady_battle::Populate(world.battle(), units);
  // The two sides meet and every pool fills before anything is measured.
  world.Frames(60 * 20);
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

// 0: the overlay's widgets off; 1: on.
BENCHMARK(BM_BattleScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
