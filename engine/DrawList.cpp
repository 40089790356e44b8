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

// The parent's LocalToWorld() comes down the walk instead of being recomputed for every sprite.
void CollectSprites(const GameObject& object, const Affine2* parentToWorld, const Affine2& worldToScreen,
                    Rect screen, DrawList::Scratch& out) {
  if (!object.activeInHierarchy() || object.canvas()) return;
  // Mirrors GameObject::LocalToWorld() (no canvas here).
  Vector3 position = object.localPosition();
  Vector3 scale = object.localScale();
  Affine2 local = Affine2::Compose(position.xy(), object.localRotationZ(), {scale.x, scale.y});
  Affine2 toWorld = parentToWorld ? *parentToWorld * local : local;
  for (const auto& component : object.components()) {
    if (component->kind() != Component::Kind::SpriteRenderer) continue;
    auto* renderer = static_cast<const SpriteRenderer*>(component.get());
    if (!renderer->sprite()) continue;
    const Sprite& sprite = *renderer->sprite();
    Vector2 size = sprite.size * (1.0f / SpriteRenderer::kPixelsPerUnit);
    DrawItem& item = out.sprites.emplace_back();
    item.kind = DrawItem::Kind::Sprite;
    item.localRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Affine2 flip = Affine2::Compose({0, 0}, 0, {renderer->flipX() ? -1.0f : 1.0f, 1});
    item.toScreen = worldToScreen * toWorld * flip;
    item.clip = screen;
    item.color = renderer->color();
    item.sprite = &sprite;
    out.spriteKeys.push_back({renderer->sortingLayerIndex(), renderer->sortingOrder(),
                              static_cast<uint32_t>(out.sprites.size() - 1)});
  }
  for (int i = 0; i < object.childCount(); ++i)
    CollectSprites(*object.ChildAt(i), &toWorld, worldToScreen, screen, out);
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
    for (const auto& root : Engine::Current().roots())
      CollectSprites(*root, nullptr, worldToScreen, screen, scratch);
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
    Component::Kind kind = widget.graphic->kind();
    if (kind != Component::Kind::Image && kind != Component::Kind::Text) continue;
    DrawItem& item = list.items.emplace_back();
    item.localRect = widget.localRect;
    item.toScreen = widget.toScreen;
    item.clip = widget.clip;
    item.color = widget.graphic->color();
    if (kind == Component::Kind::Image) {
      auto* image = static_cast<const Image*>(widget.graphic);
      item.kind = DrawItem::Kind::Image;
      item.sprite = image->sprite() ? &*image->sprite() : nullptr;
      item.filled = image->filled();
      item.fillMethod = image->fillMethod();
      item.fillAmount = image->fillAmount();
    } else {
      item.kind = DrawItem::Kind::Text;
      item.text = static_cast<const Text*>(widget.graphic);
    }
  }
}

}  // namespace engine
