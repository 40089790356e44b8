#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/WidgetTree.h"

namespace engine {
namespace {

struct SpriteEntry {
  int layer;
  int order;
  size_t sequence;
  DrawItem item;
};

void CollectSprites(const GameObject& object, const Affine2& worldToScreen, Rect screen,
                    std::vector<SpriteEntry>& out) {
  if (!object.activeInHierarchy() || object.canvas()) return;
  for (const auto& component : object.components()) {
    auto* renderer = dynamic_cast<SpriteRenderer*>(component.get());
    if (!renderer || !renderer->sprite()) continue;
    const Sprite& sprite = *renderer->sprite();
    Vector2 size = sprite.size * (1.0f / SpriteRenderer::kPixelsPerUnit);
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.localRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Affine2 flip = Affine2::Compose({0, 0}, 0, {renderer->flipX() ? -1.0f : 1.0f, 1});
    item.toScreen = worldToScreen * object.LocalToWorld() * flip;
    item.clip = screen;
    item.color = renderer->color();
    item.sprite = &sprite;
    out.push_back({renderer->sortingLayerIndex(), renderer->sortingOrder(), out.size(), item});
  }
  for (int i = 0; i < object.childCount(); ++i)
    CollectSprites(*object.ChildAt(i), worldToScreen, screen, out);
}

}  // namespace

void BuildDrawList(DrawList& list) {
  list.items.clear();
  Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (Ref<Camera> camera = Camera::main()) {
    float perPixel = camera->WorldPerPixel();
    Vector3 eye = camera->owner().position();
    // World to screen: move the eye to the screen centre, then world units to pixels.
    Affine2 worldToScreen =
        Affine2::Compose({screen.width * 0.5f - eye.x / perPixel, screen.height * 0.5f - eye.y / perPixel}, 0,
                         {1 / perPixel, 1 / perPixel});
    std::vector<SpriteEntry> sprites;
    for (const auto& root : Engine::Current().roots()) CollectSprites(*root, worldToScreen, screen, sprites);
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      return a.order < b.order;
    });
    for (const SpriteEntry& entry : sprites) list.items.push_back(entry.item);
  }
  std::vector<WidgetEntry> widgets;
  CollectWidgets(widgets);
  for (const WidgetEntry& widget : widgets) {
    DrawItem item;
    item.localRect = widget.graphic->owner().rectTransform()->rect();
    item.toScreen = widget.graphic->owner().LocalToWorld();
    item.clip = widget.clip;
    item.color = widget.graphic->color();
    if (auto* image = dynamic_cast<const Image*>(widget.graphic)) {
      item.kind = DrawItem::Kind::Image;
      item.sprite = image->sprite() ? &*image->sprite() : nullptr;
      item.filled = image->filled();
      item.fillMethod = image->fillMethod();
      item.fillAmount = image->fillAmount();
    } else if (auto* text = dynamic_cast<const Text*>(widget.graphic)) {
      item.kind = DrawItem::Kind::Text;
      item.text = text;
    } else {
      continue;
    }
    list.items.push_back(item);
  }
}

}  // namespace engine
