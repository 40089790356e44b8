// What the battle screen's floating widgets add to a steady battle frame of 200 units (both sides
// fighting, nobody dying, pools warm): health bars, damage numbers and skill names on, against all
// three off in the player's settings. Reports microseconds per frame and heap allocations a frame.
#include <benchmark/benchmark.h>

#include "battle/support/BattleHarness.h"
#include "bench/support/SteadyBattle.h"
#include "player/Save.h"

namespace {

battle_harness::Options SteadyOptions(bool overlay) {
  battle_harness::Options options = steady_battle::EmptyFieldOptions();
  options.editSave = [overlay](Save& save) {
    save.battleRoleIds = {};
    save.setting.showHp = overlay;
    save.setting.showDamage = overlay;
    save.setting.showSkill = overlay;
  };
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
  steady_battle::WarmUp(world);
  steady_battle::MeasureFrames(state, world);
}

// 0: the overlay's widgets off; 1: on.
BENCHMARK(BM_BattleScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
