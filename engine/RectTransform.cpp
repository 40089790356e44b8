#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Properties.h"

namespace engine {

bool RectTransform::ParentRect(Rect& out) const {
  const GameObject* parent = owner().parentObject();
  if (!parent) return false;
  if (const RectTransform* parentRect = parent->rectTransform()) {
    out = parentRect->rect();
    return true;
  }
  return false;
}

Vector2 RectTransform::SizeWithin(const Rect* parent) const {
  if (const Canvas* canvas = owner().canvas()) return canvas->Size();
  if (!parent) return sizeDelta_;
  return {parent->width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent->height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vector2 RectTransform::size() const {
  if (const Canvas* canvas = owner().canvas()) return canvas->Size();
  Rect parent;
  return SizeWithin(ParentRect(parent) ? &parent : nullptr);
}

Rect RectTransform::RectWithin(const Rect* parent) const {
  Vector2 s = SizeWithin(parent);
  Vector2 p = owner().canvas() ? Vector2{0.5f, 0.5f} : pivot_;
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const {
  if (owner().canvas()) return RectWithin(nullptr);
  Rect parent;
  return RectWithin(ParentRect(parent) ? &parent : nullptr);
}

void RectTransform::SetSize(Vector2 target) {
  Vector2 current = size();
  sizeDelta_ = sizeDelta_ + (target - current);
}

void RectTransform::SetWidth(float width) {
  SetSize({width, size().y});
}
void RectTransform::SetHeight(float height) {
  SetSize({size().x, height});
}

Vector2 RectTransform::AnchorReference(const Rect* parent) const {
  if (!parent) return {};
  return {parent->x + parent->width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          parent->y + parent->height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::LocalPositionWithin(const Rect* parent) const {
  return AnchorReference(parent) + anchoredPosition_;
}

Vector2 RectTransform::LocalPosition() const {
  Rect parent;
  return LocalPositionWithin(ParentRect(parent) ? &parent : nullptr);
}

void RectTransform::SetLocalPosition(Vector2 position) {
  Rect parent;
  anchoredPosition_ = position - AnchorReference(ParentRect(parent) ? &parent : nullptr);
}

Rect RectTransform::ScreenBounds(const Affine2& toScreen, Rect r) {
  Vector2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.xMax(), r.y}),
                        toScreen.Apply({r.x, r.yMax()}), toScreen.Apply({r.xMax(), r.yMax()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::ScreenRect() const {
  return ScreenBounds(owner().LocalToWorld(), rect());
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
  Affine2 toLocal;
  if (!owner().LocalToWorld().Invert(toLocal)) return false;  // collapsed (a zero scale)
  return rect().Contains(toLocal.Apply(point));
}

void RectTransform::Configure(Properties& properties) {
  properties.Read("anchorMin", anchorMin_);
  properties.Read("anchorMax", anchorMax_);
  properties.Read("pivot", pivot_);
  properties.Read("anchoredPosition", anchoredPosition_);
  properties.Read("sizeDelta", sizeDelta_);
}

}  // namespace engine
