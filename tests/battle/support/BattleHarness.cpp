#include "battle/support/BattleHarness.h"

#include <bit>
#include <cstring>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/LevelManager.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Backends.h"
#include "player/GameManager.h"
#include "player/SaveManager.h"
#include "ui/startup/Boot.h"
#include "ui/startup/GameComponents.h"
#include "ui/startup/Main.h"

namespace battle_harness {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& hash, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    hash ^= (value >> (8 * i)) & 0xffu;
    hash *= kFnvPrime;
  }
}

void MixUnit(uint64_t& hash, const BattleRole& unit) {
  Mix(hash, static_cast<uint32_t>(unit.RoleId()));
  Mix(hash, static_cast<uint32_t>(unit.Camp()));
  Mix(hash, static_cast<uint32_t>(unit.Hp()));
  const engine::Vector3 pos = unit.Pos();
  Mix(hash, std::bit_cast<uint32_t>(pos.x));
  Mix(hash, std::bit_cast<uint32_t>(pos.y));
}

std::unique_ptr<engine::Backend> MakeBackend(BackendKind kind) {
  if (kind == BackendKind::Surface) return platform::MakeSurfaceBackend({});
  if (kind == BackendKind::Window) return platform::MakeWindowBackend({});
  return std::make_unique<engine::NullBackend>();
}

int EnemiesLeft(const Battle& battle) {
  int left = static_cast<int>(battle.EnemiesQueueCount());
  for (const EnemiesCommand& command : battle.EnemiesCommands()) left += command.Count;
  return left;
}

}  // namespace

uint64_t Digest(const Battle& battle) {
  uint64_t hash = kFnvOffset;
  for (const engine::Ref<BattleRole>& unit : battle.Actors()) {
    if (unit) MixUnit(hash, *unit);
  }
  for (const engine::Ref<BattleRole>& unit : battle.Enemies()) {
    if (unit) MixUnit(hash, *unit);
  }
  if (engine::Ref<BattleRole> base = battle.ImportentBattleRole()) MixUnit(hash, *base);
  return hash;
}

struct World::Impl {
  Options options;
  engine::Engine engine;
  std::unique_ptr<engine::Backend> backend;
  engine::Ref<Main> main;
  bool ok = false;
};

World::World(const Options& options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  impl_->backend = MakeBackend(options.backend);
  if (!impl_->backend->Start(impl_->engine)) return;
  RegisterGameComponents();
  engine::Ref<engine::GameObject> bootObject = engine::GameObject::Create("Boot");
  bootObject->SetActive(false);
  if (!bootObject->AddComponent<Boot>()->Init()) return;
  if (!options.levels.empty()) {
    const std::optional<std::string> dungeons = engine::LoadText("Datas/Dungeon");
    if (!LevelManager::Instance().InitFromText(options.levels, dungeons.value_or(""))) return;
  }
  auto save = SaveManager::Instance().CreateNewSave();
  save->setting.autoLevelUp = options.autoLevelUp;
  if (options.editSave) options.editSave(*save);
  GameManager::Instance().SetSave(std::move(save));
  engine::LoadScene("Scenes/Main");
  Frame();
  impl_->main = Main::Existing();
  impl_->ok = impl_->main && impl_->main->Battle();
}

World::~World() {
  if (impl_->backend) impl_->backend->Stop();
  engine::Time::SetTimeScale(1);
}

bool World::ok() const {
  return impl_->ok;
}

Battle& World::battle() {
  return *impl_->main->Battle();
}

Save& World::save() {
  return *GameManager::Instance().Save();
}

void World::Begin() {
  engine::GameRandom().Seed(impl_->options.seed);
  engine::CosmeticRandom().Seed(impl_->options.seed);
  impl_->main->BattleBegin(impl_->options.levelId, impl_->options.levelItemType, impl_->options.battleType);
}

void World::Frame() {
  impl_->backend->PollInput(impl_->engine);
  impl_->engine.RunFrame(impl_->backend->FrameStep());
  impl_->backend->Present(impl_->engine);
}

engine::Backend& World::backend() {
  return *impl_->backend;
}

void World::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

Outcome World::outcome() {
  const Battle& b = battle();
  if (!b.IsPause()) return Outcome::None;
  const engine::Ref<BattleRole> base = b.ImportentBattleRole();
  if (!base || base->IsDead()) return Outcome::Loss;
  if (b.Enemies().empty() && EnemiesLeft(b) == 0) return Outcome::Win;
  return Outcome::None;
}

Result Run(const Options& options) {
  Result result;
  World world(options);
  if (!world.ok()) return result;
  world.Begin();
  Battle& battle = world.battle();
  const int spawnTotal = EnemiesLeft(battle);
  while (result.frames < options.maxFrames) {
    world.Frame();
    ++result.frames;
    if (options.digestEvery > 0 && result.frames % options.digestEvery == 0)
      result.digests.push_back(Digest(battle));
    result.outcome = world.outcome();
    if (result.outcome != Outcome::None) break;
    if (options.afterFrame && !options.afterFrame(battle, result.frames)) break;
  }
  result.battleTime = battle.RunTime();
  result.kills = spawnTotal - EnemiesLeft(battle) - static_cast<int>(battle.Enemies().size());
  result.experience = battle.GetExperience();
  result.jinqian = battle.GetJinqian();
  return result;
}

}  // namespace battle_harness
