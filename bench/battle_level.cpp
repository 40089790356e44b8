// Whole main-line levels played to their result by a new player's game (automatic level-up and
// recruiting), and a long idle run: wall time per level, frames, the heap a level needs at its peak,
// and whether an idle run's memory stays flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "battle/loop/Battle.h"
#include "battle/support/BattleHarness.h"
#include "engine/Random.h"
#include "platform/DataFolder.h"
#include "player/GameManager.h"
#include "player/Save.h"
#include "player/SaveManager.h"
#include "ui/startup/Main.h"

namespace {

// Live and peak bytes of operator new; each block carries its size in front of it.
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const int64_t live =
      liveBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) + static_cast<int64_t>(size);
  int64_t peak = peakBytes.load(std::memory_order_relaxed);
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return block + kHeader;
}

void Release(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  liveBytes.fetch_sub(static_cast<int64_t>(*reinterpret_cast<std::size_t*>(block)),
                      std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kMaxFrames = 60 * 60 * 15;

std::filesystem::path DataFolder() {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench_battle_level_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

battle_harness::Options NewPlayer() {
  battle_harness::Options options;
  options.editSave = [](Save& save) { save.setting.autoZhaomu = true; };
  return options;
}

void FreshGame() {
  std::unique_ptr<Save> save = SaveManager::Instance().CreateNewSave();
  save->setting.autoLevelUp = true;
  save->setting.autoZhaomu = true;
  GameManager::Instance().SetSave(std::move(save));
}

// Resident memory in kB.
double ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_WholeLevel(benchmark::State& state) {
  const int levelId = static_cast<int>(state.range(0));
  SaveManager::Instance().SetFolder(platform::DataFolder(DataFolder()));
  battle_harness::World world(NewPlayer());
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  int frames = 0;
  int64_t peak = 0;
  battle_harness::Outcome outcome = battle_harness::Outcome::None;
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame();
    engine::GameRandom().Seed(7);
    engine::CosmeticRandom().Seed(7);
    const int64_t start = liveBytes.load();
    peakBytes.store(start);
    state.ResumeTiming();
    Main::Existing()->BattleBegin(levelId, LevelItemType::关卡, BattleType::正常);
    frames = 0;
    outcome = battle_harness::Outcome::None;
    while (outcome == battle_harness::Outcome::None && frames < kMaxFrames) {
      world.Frame();
      ++frames;
      outcome = world.outcome();
    }
    state.PauseTiming();
    peak = std::max(peak, peakBytes.load() - start);
    Main::Existing()->BattleEnd();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["won"] = outcome == battle_harness::Outcome::Win ? 1 : 0;
  state.counters["peak_heap_kB"] = static_cast<double>(peak) / 1024.0;
}

BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// One hundred idle battles of level 1 in a row, each restarted by the battle a second after the
// last: memory at the tenth and the hundredth. With argument 1 every piece of equipment won is
// sold at once, so the bag stops growing and what is left is the battle's own memory.
void BM_IdleRun(benchmark::State& state) {
  constexpr int kBattles = 100;
  const bool sellAll = state.range(0) != 0;
  SaveManager::Instance().SetFolder(platform::DataFolder(DataFolder()));
  battle_harness::Options options = NewPlayer();
  options.battleType = BattleType::挂机;
  options.editSave = [sellAll](Save& save) {
    save.setting.autoZhaomu = true;
    Setting& s = save.setting;
    s.autoSellLevel0 = s.autoSellLevel1 = s.autoSellLevel2 = sellAll;
    s.autoSellLevel3 = s.autoSellLevel4 = s.autoSellLevel5 = sellAll;
  };
  battle_harness::World world(options);
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  for (auto _ : state) {
    world.Begin();
    Battle& battle = world.battle();
    int done = 0;
    int last = battle.GuajiBattleCount();
    double residentAt10 = 0;
    int64_t heapAt10 = 0;
    for (int frame = 0; done < kBattles && frame < kBattles * kMaxFrames; ++frame) {
      world.Frame();
      if (battle.GuajiBattleCount() == last) continue;
      last = battle.GuajiBattleCount();
      ++done;
      if (done == 10) {
        residentAt10 = ResidentKb();
        heapAt10 = liveBytes.load();
      }
    }
    state.counters["battles"] = done;
    state.counters["rss_kB_at_10"] = residentAt10;
    state.counters["rss_kB_at_100"] = ResidentKb();
    state.counters["heap_kB_at_10"] = static_cast<double>(heapAt10) / 1024.0;
    state.counters["heap_kB_at_100"] = static_cast<double>(liveBytes.load()) / 1024.0;
    state.counters["bag_entries"] =
        static_cast<double>(world.save().propItems.size() + world.save().equipItems.size() +
                            world.save().gemstoneItems.size() + world.save().mijiItems.size());
  }
}

BENCHMARK(BM_IdleRun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
