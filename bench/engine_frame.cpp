#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// Stands in for a unit's tick: a little arithmetic on its own transform.
class Drifter : public engine::Component {
 public:
  void Update() override {
    engine::Vector3 p = owner().localPosition();
    p.x += 0.01f;
    if (p.x > 5) p.x = -5;
    owner().SetLocalPosition(p);
  }
};

class Idle : public engine::Component {};

// objects in groups of ten under parents, of which `ticking` carry a per-frame tick and the rest
// a component without one.
void BuildWorld(int objects, int ticking) {
  engine::Ref<engine::GameObject> parent;
  for (int i = 0; i < objects; ++i) {
    if (i % 10 == 0) parent = engine::GameObject::Create("Group");
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Object", parent);
    if (i % (objects / ticking) == 0) {
      object->AddComponent<Drifter>();
    } else {
      object->AddComponent<Idle>();
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  auto engine = std::make_unique<engine::Engine>();
  BuildWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine->RunFrame(1.0f / 60.0f);  // components without a tick leave the tick lists here
  for (auto _ : state) engine->RunFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EngineFrame)->Args({1000, 300})->Args({10000, 300})->Unit(benchmark::kMicrosecond);

void BM_GetComponentsInChildren(benchmark::State& state) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Root");
  for (int i = 0; i < 200; ++i) engine::GameObject::Create("Child", root)->AddComponent<Idle>();
  std::vector<engine::Ref<Idle>> found;
  for (auto _ : state) {
    root->GetComponentsInChildren(false, found);
    benchmark::DoNotOptimize(found.data());
  }
}

BENCHMARK(BM_GetComponentsInChildren)->Unit(benchmark::kMicrosecond);

}  // namespace
