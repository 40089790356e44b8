#include <benchmark/benchmark.h>

#include <cstdlib>

#include "data/AnimationManager.h"
#include "data/BuildManager.h"
#include "data/ColorManager.h"
#include "data/DuihuanManager.h"
#include "data/ExperienceManager.h"
#include "data/ImportantManager.h"
#include "data/ItemManager.h"
#include "data/JianghuManager.h"
#include "data/LevelManager.h"
#include "data/MenpaiManager.h"
#include "data/PassiveManager.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/TalentManager.h"
#include "data/ThrowManager.h"

// Start-up cost of the game tables: each catalogue loaded from the shipped resources, and all of them
// in the start-up order.
namespace {

template <class Manager>
void LoadTable(benchmark::State& state) {
  for (auto _ : state) {
    Manager manager;
    if (!manager.Init()) {
      state.SkipWithError("a table failed to load");
      return;
    }
    benchmark::DoNotOptimize(manager);
  }
}

BENCHMARK_TEMPLATE(LoadTable, RoleManager);
BENCHMARK_TEMPLATE(LoadTable, ThrowManager);
BENCHMARK_TEMPLATE(LoadTable, SkillManager);
BENCHMARK_TEMPLATE(LoadTable, LevelManager);
BENCHMARK_TEMPLATE(LoadTable, MenpaiManager);
BENCHMARK_TEMPLATE(LoadTable, AnimationManager);
BENCHMARK_TEMPLATE(LoadTable, ItemManager);
BENCHMARK_TEMPLATE(LoadTable, TalentManager);
BENCHMARK_TEMPLATE(LoadTable, ExperienceManager);
BENCHMARK_TEMPLATE(LoadTable, ColorManager);
BENCHMARK_TEMPLATE(LoadTable, JianghuManager);
BENCHMARK_TEMPLATE(LoadTable, DuihuanManager);
BENCHMARK_TEMPLATE(LoadTable, BuildManager);
BENCHMARK_TEMPLATE(LoadTable, ImportantManager);
BENCHMARK_TEMPLATE(LoadTable, PassiveManager);

void LoadEveryTable(benchmark::State& state) {
  for (auto _ : state) {
    bool loaded = RoleManager::Instance().Init() && ThrowManager::Instance().Init() &&
                  SkillManager::Instance().Init() && LevelManager::Instance().Init() &&
                  MenpaiManager::Instance().Init() && AnimationManager::Instance().Init() &&
                  ItemManager::Instance().Init() && TalentManager::Instance().Init() &&
                  ExperienceManager::Instance().Init() && ColorManager::Instance().Init() &&
                  JianghuManager::Instance().Init() && DuihuanManager::Instance().Init() &&
                  BuildManager::Instance().Init() && ImportantManager::Instance().Init() &&
                  PassiveManager::Instance().Init();
    if (!loaded) {
      state.SkipWithError("a table failed to load");
      return;
    }
  }
}

BENCHMARK(LoadEveryTable)->Unit(benchmark::kMillisecond);

}  // namespace
