// Writing and reading a long-played saved game: a full bag and thirty heroes in full gear.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "player/SaveCodec.h"
#include "player/SaveManager.h"
#include "tests/player/SaveSamples.h"

namespace {

const Save& LargeGame() {
  static const Save save = save_samples::LargeSave(140, 30);
  return save;
}

void BM_EncodeSave(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::optional<std::vector<uint8_t>> encoded = EncodeSave(LargeGame());
    bytes = encoded->size();
    benchmark::DoNotOptimize(encoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeSave);

void BM_DecodeSave(benchmark::State& state) {
  std::vector<uint8_t> bytes = *EncodeSave(LargeGame());
  for (auto _ : state) {
    SaveDecode decoded = DecodeSave(bytes);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSave);

class ScratchDataFolder {
 public:
  ScratchDataFolder()
      : path_(std::filesystem::temp_directory_path() / ("jianghu-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDataFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The whole write as the game does it: lay out, temporary file, flush to disk, backup, rename.
void BM_SaveToDisk(benchmark::State& state) {
  ScratchDataFolder folder;
  SaveManager manager{platform::DataFolder(folder.path())};
  for (auto _ : state) {
    if (!manager.Save(LargeGame())) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);

void BM_LoadFromDisk(benchmark::State& state) {
  ScratchDataFolder folder;
  SaveManager manager{platform::DataFolder(folder.path())};
  if (!manager.Save(LargeGame())) state.SkipWithError("the save failed");
  for (auto _ : state) {
    LoadResult loaded = manager.Load();
    if (loaded.status != LoadStatus::Loaded) state.SkipWithError("the load failed");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
