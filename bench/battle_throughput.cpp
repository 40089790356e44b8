// Cost of a battle frame against the number of units on the field, in steady state: both sides
// fighting, nobody dying, pools warm. Reports microseconds per frame, simulated seconds per wall
// second and the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include "battle/support/BattleHarness.h"
#include "bench/support/SteadyBattle.h"

namespace {

void BM_BattleThroughput(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  battle_harness::World world(steady_battle::EmptyFieldOptions());
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  world.Begin();
  steady_battle::Populate(world.battle(), units);
  steady_battle::WarmUp(world);
  steady_battle::MeasureFrames(state, world);
}

BENCHMARK(BM_BattleThroughput)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
