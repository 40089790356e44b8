// Frame cost of drawing a busy canvas in the off-screen (software) back end.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/sdl/GameFont.h"
#include "platform/sdl/OffscreenScreen.h"

namespace {

engine::Ref<engine::GameObject> Widget(engine::Ref<engine::GameObject> parent, const std::string& name,
                                       float x, float y, float width, float height) {
  auto object = engine::GameObject::Create(name, parent);
  auto rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({x, y});
  rect->SetSizeDelta({width, height});
  return object;
}

// cells: each a panel with an icon, a coloured two-line label and a filled bar (four widgets).
std::vector<engine::Ref<engine::Text>> BuildCanvas(int cells) {
  auto canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  std::vector<engine::Ref<engine::Text>> labels;
  for (int i = 0; i < cells; ++i) {
    float x = static_cast<float>(i % 5) * 210 - 420, y = 880 - static_cast<float>(i / 5 % 15) * 125;
    auto panel = Widget(canvas, "Cell" + std::to_string(i), x, y, 200, 118);
    panel->AddComponent<engine::Image>()->SetColor({0.95f, 0.9f, 0.8f, 1});
    auto icon = Widget(panel, "Icon", -60, 10, 64, 64);
    icon->AddComponent<engine::Image>()->SetSprite("Textures/UI/baoshiIcon");
    auto label = Widget(panel, "Name", 30, 10, 130, 80);
    auto text = label->AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetText("<color=#A62A2A>宝石</color> x " + std::to_string(i) + "\n镶嵌可提升属性");
    labels.push_back(text);
    auto bar = Widget(panel, "Bar", 0, -46, 180, 14);
    auto fill = bar->AddComponent<engine::Image>();
    fill->SetColor({0.9f, 0.33f, 0.18f, 1});
    fill->SetFilled(true);
    fill->SetFillAmount(static_cast<float>(i % 10) / 10);
  }
  return labels;
}

struct Screen {
  explicit Screen(int width, int height) {
    std::string error;
    font = platform::sdl::GameFont::OpenDefault(&error);
    if (font) screen = platform::sdl::OffscreenScreen::Create(width, height, font, &error);
    if (!screen) throw std::runtime_error(error);
  }
  std::shared_ptr<platform::sdl::GameFont> font;
  std::unique_ptr<platform::sdl::OffscreenScreen> screen;
};

void BM_DrawStillCanvas(benchmark::State& state) {
  engine::Engine engine;
  Screen screen(static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 16 / 9);
  BuildCanvas(static_cast<int>(state.range(0)));
  engine.RunFrame(1.0f / 60);
  screen.screen->Draw();  // warms the glyph, picture and layout caches
  for (auto _ : state) screen.screen->Draw();
  state.counters["widgets"] = static_cast<double>(state.range(0) * 4);
}
BENCHMARK(BM_DrawStillCanvas)->Args({75, 540})->Args({75, 1080})->Unit(benchmark::kMillisecond);

// Every label changes every frame, as floating damage numbers do.
void BM_DrawChangingTexts(benchmark::State& state) {
  engine::Engine engine;
  Screen screen(540, 960);
  auto labels = BuildCanvas(static_cast<int>(state.range(0)));
  engine.RunFrame(1.0f / 60);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < labels.size(); ++i)
      labels[i]->SetText(std::to_string(frame * 7 + static_cast<int>(i)));
    screen.screen->Draw();
  }
  state.counters["texts"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_DrawChangingTexts)->Arg(75)->Unit(benchmark::kMillisecond);

}  // namespace
