#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "battle/loop/Battle.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/support/BattleHarness.h"
#include "battle/units/BattleRole.h"
#include "bench/support/HeapCount.h"
#include "data/YuanzhuData.h"
#include "player/Save.h"

// The steady field the battle benchmarks measure: both sides fighting, nobody dying.
namespace steady_battle {

// A troop role and a wave enemy role of the shipped tables, melee both.
constexpr int kActorRoleId = 21;
constexpr int kEnemyRoleId = 52;
// So that nobody dies while the frames are measured.
constexpr int kHp = 100000000;

// units / 2 on each side, spread over the lower and upper halves of the field.
inline void Populate(Battle& battle, int units) {
  for (int i = 0; i < units / 2; ++i) {
    const float x = -2.4f + 0.2f * static_cast<float>(i % 25);
    const float row = static_cast<float>(i / 25);
    YuanzhuData yuanzhu;
    yuanzhu.RoleId = kActorRoleId;
    yuanzhu.Hp = kHp;
    yuanzhu.Atk = 10;
    yuanzhu.AtkSpeed = 100;
    yuanzhu.Speed = 40;
    engine::Ref<BattleRole> actor =
        battle.CreateActor(kActorRoleId, 1, BattleRoleType::援兵, {x, -3.0f + 0.1f * row, 0}, &yuanzhu);
    if (actor) battle.Actors().push_back(actor);
    EnemyQueueData enemy;
    enemy.roleId = kEnemyRoleId;
    enemy.hp = kHp;
    enemy.atk = 10;
    enemy.atkSpeed = 100;
    enemy.speed = 40;
    battle.CreateEnemy(enemy, {x, 4.9f - 0.1f * row, 0});
  }
}

// A level with no waves, so that the field holds only the units a benchmark places; the new
// player's saved game without its heroes.
inline battle_harness::Options EmptyFieldOptions() {
  battle_harness::Options options;
  options.levelId = 1;
  options.seed = 7;
  options.editSave = [](Save& save) { save.battleRoleIds = {}; };
  options.levels =
      "LevelId,LevelName,levelDesc,buildId,LevelItems,RewardDatas,YuanzhuDatas,join,DuihuanIds\n"
      "1,空地,,0,,,,0,\n";
  return options;
}

// Until the two sides have met and every pool has filled: at least 20 s of battle, then until 5 s in
// a row allocate nothing (a pool grows whenever more widgets are out at once than ever before, which
// a crowd of 1,000 keeps doing for half a minute), at most 2 minutes.
inline void WarmUp(battle_harness::World& world) {
  constexpr int kSecond = 60;
  constexpr int kQuietSecondsWanted = 5;
  world.Frames(20 * kSecond);
  int quietSeconds = 0;
  for (int second = 20; second < 120 && quietSeconds < kQuietSecondsWanted; ++second) {
    const long before = HeapAllocations();
    world.Frames(kSecond);
    quietSeconds = HeapAllocations() == before ? quietSeconds + 1 : 0;
  }
}

// Steps one frame per iteration and reports the units on the field, heap allocations per frame and
// simulated seconds per wall second.
inline void MeasureFrames(benchmark::State& state, battle_harness::World& world) {
  constexpr float kStep = 1.0f / 60.0f;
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

}  // namespace steady_battle
