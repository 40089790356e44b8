#include "engine/WidgetTree.h"

#include <algorithm>

#include "engine/Canvas.h"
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

// The parent's LocalToWorld() and rect() (null when it has none) come down the walk, so each
// object's transform and rectangle are computed once, not again for every descendant.
void Collect(const GameObject& object, const Affine2* parentToScreen, const Rect* parentRect, Rect clip,
             std::vector<WidgetEntry>& out) {
  if (!object.activeInHierarchy()) return;
  const RectTransform* rect = object.rectTransform();
  // Mirrors GameObject::LocalToWorld() and localPosition().
  Affine2 toScreen;
  if (const Canvas* canvas = object.canvas()) {
    toScreen = canvas->CanvasToScreen();
  } else {
    Vector3 scale = object.localScale();
    Vector2 position = rect ? rect->LocalPositionWithin(parentRect) : object.localPosition().xy();
    Affine2 local = Affine2::Compose(position, object.localRotationZ(), {scale.x, scale.y});
    toScreen = parentToScreen ? *parentToScreen * local : local;
  }
  Rect localRect;
  if (rect) {
    localRect = rect->RectWithin(object.canvas() ? nullptr : parentRect);
    bool hasScreenRect = false;
    Rect screenRect;
    bool masked = false;
    for (const auto& component : object.components()) {
      Component::Kind kind = component->kind();
      if (kind == Component::Kind::Mask) {
        masked = true;
        continue;
      }
      if (kind != Component::Kind::Graphic && kind != Component::Kind::Image && kind != Component::Kind::Text)
        continue;
      if (!hasScreenRect) {
        screenRect = RectTransform::ScreenBounds(toScreen, localRect);
        hasScreenRect = true;
      }
      out.push_back({static_cast<Graphic*>(component.get()), screenRect, clip, localRect, toScreen});
    }
    if (masked) {
      if (!hasScreenRect) screenRect = RectTransform::ScreenBounds(toScreen, localRect);
      clip = Intersect(clip, screenRect);
    }
  }
  for (int i = 0; i < object.childCount(); ++i)
    Collect(*object.ChildAt(i), &toScreen, rect ? &localRect : nullptr, clip, out);
}

}  // namespace

void CollectWidgets(std::vector<WidgetEntry>& out) {
  out.clear();
  Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (const auto& root : Engine::Current().roots()) {
    if (root->canvas()) Collect(*root, nullptr, nullptr, screen, out);
  }
}

Ref<GameObject> PickWidget(Vector2 point) {
  // Main thread only; kept between calls so a pointer event allocates nothing once warmed up.
  static std::vector<WidgetEntry> widgets;
  CollectWidgets(widgets);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!it->graphic->raycastTarget() || !it->clip.Contains(point)) continue;
    // As RectTransform::ContainsScreenPoint, from the values the walk already computed.
    Affine2 toLocal;
    if (it->toScreen.Invert(toLocal) && it->localRect.Contains(toLocal.Apply(point)))
      return it->graphic->gameObject();
  }
  return nullptr;
}

}  // namespace engine
