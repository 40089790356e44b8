#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/loop/BattleType.h"
#include "data/GameEnums.h"

struct Save;
class Battle;
namespace engine {
class Backend;
}

namespace battle_harness {

enum class Outcome { None, Win, Loss };
// Window: a real SDL window at the frame rate the game asks for (benchmarks under Xvfb).
enum class BackendKind { Null, Surface, Window };

struct Options {
  int levelId = 1;
  LevelItemType levelItemType = LevelItemType::关卡;
  BattleType battleType = BattleType::正常;
  uint64_t seed = 1;
  // Frames before the run gives up.
  int maxFrames = 60 * 60 * 10;
  // A digest of every unit is taken every this many frames.
  int digestEvery = 60;
  BackendKind backend = BackendKind::Null;
  // A "Level" table (header line first) in place of the shipped one; empty keeps the shipped one.
  std::string levels;
  // Level-up skills are picked by the battle itself, so a run never waits for the choice window.
  bool autoLevelUp = true;
  // Changes the new player's saved game before the battle starts.
  std::function<void(Save&)> editSave;
  // Called after every frame while the battle runs; returning false ends the run.
  std::function<bool(Battle&, int frame)> afterFrame;
};

struct Result {
  Outcome outcome = Outcome::None;
  int frames = 0;
  // Seconds of battle time.
  float battleTime = 0;
  // Enemies spawned and no longer on the field.
  int kills = 0;
  float experience = 0;
  float jinqian = 0;
  std::vector<uint64_t> digests;
};

// A whole battle headless: the real tables, a new player's saved game in memory, the game random
// stream seeded, Main::BattleBegin, fixed frames until the battle ends or the cap.
Result Run(const Options& options);

// Hash of every unit's role id, camp, HP and position bits, own side first, in list order.
uint64_t Digest(const Battle& battle);

// The world of one run: engine, canvas, managers, main scene and a saved game. For tests that step
// frames themselves.
class World {
 public:
  explicit World(const Options& options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  bool ok() const;
  Battle& battle();
  Save& save();
  // Main::BattleBegin with the options' level.
  void Begin();
  void Frame();
  void Frames(int count);
  Outcome outcome();
  // What the world is drawn through (a picture of it can be asked of a drawing one).
  engine::Backend& backend();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace battle_harness
