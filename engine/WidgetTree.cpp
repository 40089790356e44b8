#include "engine/WidgetTree.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {
namespace {

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(const GameObject& object, Rect clip, std::vector<WidgetEntry>& out) {
  if (!object.activeInHierarchy()) return;
  const RectTransform* rect = object.rectTransform();
  if (rect) {
    for (const auto& component : object.components()) {
      if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
        out.push_back({graphic, rect->ScreenRect(), clip});
      }
    }
    if (object.GetComponent<Mask>()) clip = Intersect(clip, rect->ScreenRect());
  }
  for (int i = 0; i < object.childCount(); ++i) Collect(*object.ChildAt(i), clip, out);
}

}  // namespace

void CollectWidgets(std::vector<WidgetEntry>& out) {
  out.clear();
  Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (const auto& root : Engine::Current().roots()) {
    if (root->canvas()) Collect(*root, screen, out);
  }
}

Ref<GameObject> PickWidget(Vector2 point) {
  // Main thread only; kept between calls so a pointer event allocates nothing once warmed up.
  static std::vector<WidgetEntry> widgets;
  CollectWidgets(widgets);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!it->graphic->raycastTarget() || !it->clip.Contains(point)) continue;
    const RectTransform* rect = it->graphic->owner().rectTransform();
    if (rect->ContainsScreenPoint(point)) return it->graphic->gameObject();
  }
  return nullptr;
}

}  // namespace engine
