// Cost of one damage pass of a skill effect over a dense crowd: every unit under a 2 x 2 box takes
// the full skill hit (damage, defence reactions, HP), and a wide fan of one cast tests a crowd
// against its shared-hit group. Reports nanoseconds per pass and unit, and heap allocations a pass
// makes once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleView.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/support/BattleHarness.h"
#include "battle/units/BattleRole.h"
#include "bench/support/HeapCount.h"
#include "bench/support/SteadyBattle.h"
#include "data/SkillManager.h"
#include "engine/Resources.h"

namespace {

constexpr int kEnemyRoleId = 52;
// Animation 14 has a 2 x 2 box.
constexpr int kBigBox = 14;
// A 碰撞目标 line skill with an interval: its passes hit every unit under the box, unfiltered.
constexpr int kEveryUnitSkill = 990;
// A 仅一次 straight line of seven: the members of one cast share one hit per unit.
constexpr int kSharedSkill = 991;
constexpr const char* kBenchSkills =
    "990,穿透,,7,0,1#10,1,一#二#三#四,14#0#0#300#4#0#3#2#50#5#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@"
    "0@0@0@0\n"
    "991,剑阵,,7,0,1#10,1,一#二#三#四,14#0#0#300#0#0#0#2#50#0#0#7@10@0@0@0@0#7@10@0@0@0@0#7@10@0@0@0@0#7@10@"
    "0@0@0@"
    "0\n";

// A battle with nothing on the field but the crowd the benchmark places, paused so only the passes
// run, with the test skills added and the screen that shows nothing.
class EffectWorld {
 public:
  explicit EffectWorld(int units) : _world(Options()) {
    if (!_world.ok()) return;
    std::optional<std::string> shipped = engine::LoadText("Datas/Skill");
    if (!shipped || !SkillManager::Instance().InitFromText(*shipped + kBenchSkills)) return;
    _world.Begin();
    BattleView::Install(nullptr);
    Battle& battle = _world.battle();
    // Rows and columns 0.05 apart inside the box around (0, 1): several units a cell.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(units)))));
    const float spacing = 1.9f / static_cast<float>(side);
    for (int i = 0; i < units; ++i) {
      EnemyQueueData enemy;
      enemy.roleId = kEnemyRoleId;
      enemy.hp = 2000000000;
      enemy.atkSpeed = 100;
      const float x = -0.95f + spacing * static_cast<float>(i % side);
      const float y = 0.05f + spacing * static_cast<float>(i / side);
      battle.CreateEnemy(enemy, {x, y, 0});
    }
    _caster = battle.CreateActor(21, 1, BattleRoleType::小兵, {0, -3, 0}, nullptr);
    battle.Actors().push_back(_caster);
    _world.Frame();
    battle.Pause();
    _ok = true;
  }
  ~EffectWorld() { SkillManager::Instance().Init(); }

  bool ok() const { return _ok; }
  Battle& battle() { return _world.battle(); }
  engine::Ref<BattleRole> caster() const { return _caster; }

 private:
  static battle_harness::Options Options() {
    battle_harness::Options options = steady_battle::EmptyFieldOptions();
    options.seed = 5;
    return options;
  }

  battle_harness::World _world;
  engine::Ref<BattleRole> _caster;
  bool _ok = false;
};

void Report(benchmark::State& state, long allocated, int64_t passes, size_t hits) {
  state.counters["units_hit"] = static_cast<double>(hits);
  state.counters["allocs_per_pass"] = static_cast<double>(allocated) / static_cast<double>(passes);
  state.counters["ns_per_unit"] =
      benchmark::Counter(static_cast<double>(passes) * static_cast<double>(hits),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EffectDamagePass(benchmark::State& state) {
  EffectWorld world(static_cast<int>(state.range(0)));
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  engine::Ref<BattleAnimation> effect =
      world.battle().CreateBattleAnimation("", kBigBox, world.caster(), kEveryUnitSkill, 1);
  effect->Load(AnimationMoveType::固定位置, BattleAnimation::WrapMode::Loop, nullptr, {0, 1, 0}, {}, 0, 0, 0,
               5, 10, DamageType::NormalDamage, false, 100);
  const size_t hits = effect->HitBattleRoles().size();
  // Warm: scratch lists and stamp arrays at their size.
  effect->DamageToBattleRoles();
  const long before = HeapAllocations();
  int64_t passes = 0;
  for (auto _ : state) {
    effect->DamageToBattleRoles();
    ++passes;
  }
  Report(state, HeapAllocations() - before, passes, hits);
}

void BM_SharedFanPass(benchmark::State& state) {
  EffectWorld world(static_cast<int>(state.range(0)));
  if (!world.ok()) {
    state.SkipWithError("the battle world could not be built");
    return;
  }
  Battle& battle = world.battle();
  const engine::Ref<BattleRole> caster = world.caster();
  caster->SetHatedBattleRole(battle.Enemies().front());
  const SkillReleaseResult fan = battle.ReleaseSkill(caster, kSharedSkill, 1, true, true, 100);
  // The whole fan over the crowd: the first member hits everyone, the others test the group.
  for (const engine::Ref<BattleAnimation>& effect : fan.battleAnimations)
    effect->owner().SetPosition({0, 1, 0});
  for (const engine::Ref<BattleAnimation>& effect : fan.battleAnimations) effect->DamageToBattleRoles();
  const size_t hits = fan.battleAnimations.front()->HitBattleRoles().size() * fan.battleAnimations.size();
  const long before = HeapAllocations();
  int64_t passes = 0;
  for (auto _ : state) {
    for (const engine::Ref<BattleAnimation>& effect : fan.battleAnimations) effect->DamageToBattleRoles();
    ++passes;
  }
  Report(state, HeapAllocations() - before, passes, hits);
}

BENCHMARK(BM_EffectDamagePass)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharedFanPass)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
