#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"

namespace engine {

Ref<GameObject> ScrollRect::content() const {
  return owner().Find(contentPath_);
}
Ref<GameObject> ScrollRect::viewport() const {
  return owner().Find(viewportPath_);
}

RectTransform* ScrollRect::ContentRect() const {
  Ref<GameObject> object = content();
  return object ? object->rectTransform() : nullptr;
}

Vector2 ScrollRect::Range() const {
  RectTransform* contentRect = ContentRect();
  Ref<GameObject> view = viewport();
  RectTransform* viewRect = view ? view->rectTransform() : owner().rectTransform();
  if (!contentRect || !viewRect) return {};
  Vector2 c = contentRect->size(), v = viewRect->size();
  return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* rect = ContentRect();
  Vector2 range = Range();
  if (!rect || range.y <= 0) return 1;
  return std::clamp(1 - rect->anchoredPosition().y / range.y, 0.0f, 1.0f);
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* rect = ContentRect();
  Vector2 range = Range();
  if (!rect || range.x <= 0) return 0;
  return std::clamp(-rect->anchoredPosition().x / range.x, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* rect = ContentRect();
  if (!rect) return;
  Vector2 p = rect->anchoredPosition();
  rect->SetAnchoredPosition({p.x, (1 - std::clamp(value, 0.0f, 1.0f)) * Range().y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* rect = ContentRect();
  if (!rect) return;
  Vector2 p = rect->anchoredPosition();
  rect->SetAnchoredPosition({-std::clamp(value, 0.0f, 1.0f) * Range().x, p.y});
}

void ScrollRect::OnDrag(const PointerEventData&, Vector2 screenDelta) {
  Ref<GameObject> object = content();
  RectTransform* rect = ContentRect();
  if (!rect || !object->parentObject()) return;
  Affine2 toLocal;
  if (!object->parentObject()->LocalToWorld().Invert(toLocal)) return;
  Vector2 delta = toLocal.ApplyVector(screenDelta);
  Vector2 range = Range();
  Vector2 p = rect->anchoredPosition();
  if (horizontal_) p.x = std::clamp(p.x + delta.x, -range.x, 0.0f);
  if (vertical_) p.y = std::clamp(p.y + delta.y, 0.0f, range.y);
  rect->SetAnchoredPosition(p);
}

void ScrollRect::Configure(Properties& properties) {
  properties.Read("vertical", vertical_);
  properties.Read("horizontal", horizontal_);
  properties.Read("content", contentPath_);
  properties.Read("viewport", viewportPath_);
}

}  // namespace engine
