// Cost of turning the tree into a draw list each frame: a battlefield of world sprites under a busy
// canvas, with the heap allocations the build makes reported alongside.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/HeapCount.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace {

engine::Ref<engine::GameObject> Widget(engine::Ref<engine::GameObject> parent, const std::string& name,
                                       float x, float y, float width, float height) {
  auto object = engine::GameObject::Create(name, parent);
  auto rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({x, y});
  rect->SetSizeDelta({width, height});
  return object;
}

// units: each a body and a shadow in different layers, several sharing a sorting order, so the
// sort has ties to keep in tree order.
void BuildBattlefield(int units) {
  engine::SetSortingLayers({"Default", "shadow", "role", "effect"});
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>();
  auto field = engine::GameObject::Create("Field");
  for (int i = 0; i < units; ++i) {
    auto unit = engine::GameObject::Create("Unit" + std::to_string(i), field);
    unit->SetPosition({static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 0.4f - 4, 0});
    auto body = unit->AddComponent<engine::SpriteRenderer>();
    body->SetSprite(engine::Sprite{"Textures/Role/Hero" + std::to_string(i % 7), {128, 160}});
    body->SetSortingLayer(i % 5 == 0 ? "effect" : "role");
    body->SetSortingOrder(-(i / 20));
    body->SetFlipX(i % 2 == 1);
    auto shadow = engine::GameObject::Create("Shadow", unit)->AddComponent<engine::SpriteRenderer>();
    shadow->SetSprite(engine::Sprite{"Textures/Role/Shadow", {96, 32}});
    shadow->SetSortingLayer("shadow");
  }
}

// cells: each a panel with an icon, a label and a filled bar (four widgets); half of them sit in
// a masked list.
void BuildCanvas(int cells) {
  auto canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto list = Widget(canvas, "List", 0, -400, 1000, 900);
  list->AddComponent<engine::Mask>();
  list->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
  for (int i = 0; i < cells; ++i) {
    float x = static_cast<float>(i % 5) * 210 - 420, y = 880 - static_cast<float>(i / 5 % 15) * 125;
    auto panel = Widget(i % 2 == 0 ? canvas : list, "Cell" + std::to_string(i), x, y, 200, 118);
    panel->AddComponent<engine::Image>()->SetColor({0.95f, 0.9f, 0.8f, 1});
    Widget(panel, "Icon", -60, 10, 64, 64)
        ->AddComponent<engine::Image>()
        ->SetSprite(engine::Sprite{"Textures/UI/Icon", {64, 64}});
    Widget(panel, "Name", 30, 10, 130, 80)->AddComponent<engine::Text>()->SetText("x " + std::to_string(i));
    auto fill = Widget(panel, "Bar", 0, -46, 180, 14)->AddComponent<engine::Image>();
    fill->SetFilled(true);
    fill->SetFillAmount(static_cast<float>(i % 10) / 10);
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  engine::Engine engine;
  BuildBattlefield(static_cast<int>(state.range(0)));
  BuildCanvas(static_cast<int>(state.range(1)));
  engine.RunFrame(1.0f / 60);
  engine::DrawList list;
  engine::BuildDrawList(list);  // warms the list's storage, as the back end's first frame does
  long before = HeapAllocations();
  for (auto _ : state) {
    engine::BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  long made = HeapAllocations() - before;
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  engine::SetSortingLayers({"Default"});
}
// 150 units = 300 world sprites; 75 cells = 301 widgets.
BENCHMARK(BM_BuildDrawList)->Args({150, 75})->Args({300, 150})->Unit(benchmark::kMicrosecond);

}  // namespace
