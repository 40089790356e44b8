// Cost of the grid queries and of the stats one blow reads, on a crowded field, with the heap
// allocations each call makes (all should be 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "bench/support/HeapCount.h"
#include "data/Passive.h"
#include "data/RoleManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace {

constexpr const char* kRoles =
    "roleId,roleName,gender,roleIcon,rolePrefab,menpaiId,talentId,atkType,damageFrame,hp,atk,def,unused,"
    "atkRange,speed,throwId,roleType,zhaomuJinqian,xunlianItemId,liliangUp,tipoUp,shenfaUp,skill1,skill2,"
    "skill3,skill4,hit,dodge,circle,circleDef\n"
    "1,甲,0,甲,Jia,3,0,1,4,1000,100,50,0,150,100,0,1,0,0,200,100,100,0,0,0,0,0,0,0,0\n"
    "2,乙,1,乙,Yi,5,0,4,4,800,120,30,0,300,90,1,1,0,0,100,200,100,0,0,0,0,0,0,0,0\n";

// 400 units (half a side each) spread over the 25 × 51 cells, every unit with 50 passives, and
// halos in every table of both sides.
struct Field {
  Field() {
    RoleManager::Instance().InitFromText(kRoles);
    engine::GameRandom().Seed(7);
    const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Battle");
    const engine::Ref<engine::GameObject> actors = engine::GameObject::Create("Actor", root);
    const engine::Ref<engine::GameObject> enemies = engine::GameObject::Create("Enemy", root);
    battle = root->AddComponent<Battle>();
    battle->LoadGrids();
    for (BattleHaloTables* halo : {&battle->ActorHalo(), &battle->EnemyHalo()}) {
      for (int kind = 0; kind < 20; ++kind) {
        const auto type = static_cast<PassiveType>(kind);
        halo->AddPassive(type, 1);
        halo->AddMenpaiPassive(3, type, 2);
        halo->AddRolePassive(1, type, 3);
        halo->AddGenderPassive(Gender::男, type, 4);
      }
    }
    for (int i = 0; i < 400; ++i) {
      const Camp camp = i % 2 == 0 ? Camp::我方 : Camp::敌方;
      const engine::Ref<engine::GameObject> object =
          engine::GameObject::Create("Unit", camp == Camp::我方 ? actors : enemies);
      object->SetPosition(
          {engine::GameRandom().Range(-2.4f, 2.4f), engine::GameRandom().Range(-5.0f, 5.0f), 0});
      engine::Ref<BattleRole> unit = object->AddComponent<BattleRole>();
      unit->Init(1 + i % 2, 1, camp, BattleRoleType::小兵, nullptr);
      for (int p = 0; p < 50; ++p) unit->AddPassive(Passive{static_cast<PassiveType>(p * 2 % 100), 3});
      battle->SetBattleInGird(*unit);
      (camp == Camp::我方 ? battle->Actors() : battle->Enemies()).push_back(unit);
    }
    // The asker stands in the middle of the field.
    asker = battle->Actors()[0];
    asker->owner().SetPosition({0, 0, 0});
    battle->SetBattleInGird(*asker);
    target = battle->Enemies()[0];
  }

  engine::Engine engine;
  engine::Ref<Battle> battle;
  engine::Ref<BattleRole> asker;
  engine::Ref<BattleRole> target;
};

Field& TheField() {
  static Field field;
  return field;
}

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_FindOne(benchmark::State& state) {
  Field& field = TheField();
  const float range = static_cast<float>(state.range(0)) / 10.0f;
  // The first search of a radius builds its offset table; steady state is what counts.
  benchmark::DoNotOptimize(field.battle->FindOne(*field.asker, range, TargetCamp::敌方, true));
  const long before = HeapAllocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.battle->FindOne(*field.asker, range, TargetCamp::敌方, true));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FindOne)->Arg(6)->Arg(15)->Arg(35)->Arg(100);

// Every cell of the square is walked (no early stop), each candidate in range reading its HP loss.
void BM_FindTreatmentOne(benchmark::State& state) {
  Field& field = TheField();
  const float range = static_cast<float>(state.range(0)) / 10.0f;
  benchmark::DoNotOptimize(field.battle->FindTreatmentOne(*field.asker, range, TargetCamp::我方));
  const long before = HeapAllocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.battle->FindTreatmentOne(*field.asker, range, TargetCamp::我方));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FindTreatmentOne)->Arg(15)->Arg(35);

void BM_FindAll(benchmark::State& state) {
  Field& field = TheField();
  std::vector<engine::Ref<BattleRole>> found;
  field.battle->FindAll(*field.asker, 1.5f, TargetCamp::敌方, nullptr, found);
  state.counters["found"] = static_cast<double>(found.size());
  const long before = HeapAllocations();
  for (auto _ : state) {
    field.battle->FindAll(*field.asker, 1.5f, TargetCamp::敌方, nullptr, found);
    benchmark::DoNotOptimize(found.data());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FindAll);

// What one normal blow reads of its attacker and its target.
void BM_BlowStats(benchmark::State& state) {
  Field& field = TheField();
  const BattleRole& a = *field.asker;
  const BattleRole& t = *field.target;
  const long before = HeapAllocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.Atk());
    benchmark::DoNotOptimize(a.Hit());
    benchmark::DoNotOptimize(a.TrueCircle());
    benchmark::DoNotOptimize(a.CirclePower());
    benchmark::DoNotOptimize(t.Def());
    benchmark::DoNotOptimize(t.TrueDodge());
    benchmark::DoNotOptimize(t.CircleDef());
    benchmark::DoNotOptimize(t.CirclePowerDef());
    benchmark::DoNotOptimize(t.MaxHp());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_BlowStats);

// One passive read (own table plus the four halo tables of the side).
void BM_PassiveValue(benchmark::State& state) {
  Field& field = TheField();
  const BattleRole& a = *field.asker;
  int kind = 0;
  const long before = HeapAllocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.PassiveValue(static_cast<PassiveType>(kind)));
    kind = (kind + 1) % kPassiveTypeCount;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PassiveValue);

}  // namespace
