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

using SpriteKey = DrawList::Scratch::SpriteKey;

void CollectSprites(const GameObject& object, const Affine2& worldToScreen, Rect screen,
                    DrawList::Scratch& out) {
  if (!object.activeInHierarchy() || object.canvas()) return;
  for (const auto& component : object.components()) {
    auto* renderer = dynamic_cast<SpriteRenderer*>(component.get());
    if (!renderer || !renderer->sprite()) continue;
    const Sprite& sprite = *renderer->sprite();
    Vector2 size = sprite.size * (1.0f / SpriteRenderer::kPixelsPerUnit);
    DrawItem& item = out.sprites.emplace_back();
    item.kind = DrawItem::Kind::Sprite;
    item.localRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Affine2 flip = Affine2::Compose({0, 0}, 0, {renderer->flipX() ? -1.0f : 1.0f, 1});
    item.toScreen = worldToScreen * object.LocalToWorld() * flip;
    item.clip = screen;
    item.color = renderer->color();
    item.sprite = &sprite;
    out.spriteKeys.push_back({renderer->sortingLayerIndex(), renderer->sortingOrder(),
                              static_cast<uint32_t>(out.sprites.size() - 1)});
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
    DrawList::Scratch& scratch = list.scratch;
    scratch.sprites.clear();
    scratch.spriteKeys.clear();
    for (const auto& root : Engine::Current().roots()) CollectSprites(*root, worldToScreen, screen, scratch);
    // Tree order breaks ties, so an in-place sort (no buffer, unlike stable_sort) keeps the
    // stable order.
    std::sort(scratch.spriteKeys.begin(), scratch.spriteKeys.end(),
              [](const SpriteKey& a, const SpriteKey& b) {
                if (a.layer != b.layer) return a.layer < b.layer;
                if (a.order != b.order) return a.order < b.order;
                return a.index < b.index;
              });
    for (const SpriteKey& key : scratch.spriteKeys) list.items.push_back(scratch.sprites[key.index]);
  }
  std::vector<WidgetEntry>& widgets = list.scratch.widgets;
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
