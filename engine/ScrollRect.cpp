#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Past an end, the content follows the finger less the further it goes, never by more than the
// viewport's size.
float Rubber(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  const float stretched = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -stretched : stretched;
}

// A critically damped spring towards target over about smoothTime seconds; updates speed.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}

}  // namespace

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

Vector2 ScrollRect::ViewSize() const {
  Ref<GameObject> view = viewport();
  RectTransform* viewRect = view ? view->rectTransform() : owner().rectTransform();
  return viewRect ? viewRect->size() : Vector2{};
}

Vector2 ScrollRect::Range() const {
  RectTransform* contentRect = ContentRect();
  if (!contentRect) return {};
  Vector2 c = contentRect->size(), v = ViewSize();
  return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

Vector2 ScrollRect::Clamped(Vector2 position) const {
  const Vector2 range = Range();
  return {std::clamp(position.x, -range.x, 0.0f), std::clamp(position.y, 0.0f, range.y)};
}

Vector2 ScrollRect::Stretched(Vector2 wanted) const {
  const Vector2 inside = Clamped(wanted);
  const Vector2 view = ViewSize();
  return {inside.x + Rubber(wanted.x - inside.x, view.x), inside.y + Rubber(wanted.y - inside.y, view.y)};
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
  velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* rect = ContentRect();
  if (!rect) return;
  Vector2 p = rect->anchoredPosition();
  rect->SetAnchoredPosition({-std::clamp(value, 0.0f, 1.0f) * Range().x, p.y});
  velocity_ = {};
}

Vector2 ScrollRect::LocalDelta(Vector2 screenDelta) const {
  Ref<GameObject> object = content();
  if (!object || !object->parentObject()) return {};
  Affine2 toLocal;
  if (!object->parentObject()->LocalToWorld().Invert(toLocal)) return {};
  return toLocal.ApplyVector(screenDelta);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  RectTransform* rect = ContentRect();
  if (!rect) return;
  dragging_ = true;
  velocity_ = {};
  dragWanted_ = rect->anchoredPosition();
  lastPosition_ = dragWanted_;
}

void ScrollRect::OnDrag(const PointerEventData&, Vector2 screenDelta) {
  RectTransform* rect = ContentRect();
  if (!rect || !dragging_) return;
  const Vector2 delta = LocalDelta(screenDelta);
  if (horizontal_) dragWanted_.x += delta.x;
  if (vertical_) dragWanted_.y += delta.y;
  const Vector2 shown = Stretched(dragWanted_);
  const Vector2 p = rect->anchoredPosition();
  rect->SetAnchoredPosition({horizontal_ ? shown.x : p.x, vertical_ ? shown.y : p.y});
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia_) velocity_ = {};
}

void ScrollRect::OnScroll(const PointerEventData&, Vector2 wheelDelta) {
  RectTransform* rect = ContentRect();
  if (!rect || dragging_) return;
  // A view that only scrolls sideways takes the usual wheel too: towards the user is rightwards.
  const float sideways = vertical_ ? wheelDelta.x : wheelDelta.x - wheelDelta.y;
  Vector2 p = rect->anchoredPosition();
  if (vertical_) p.y -= wheelDelta.y * scrollSensitivity_;
  if (horizontal_) p.x -= sideways * scrollSensitivity_;
  rect->SetAnchoredPosition(Clamped(p));
  velocity_ = {};
}

// After the frame's input: while dragging, track the finger's speed; afterwards coast and
// spring back.
void ScrollRect::LateUpdate() {
  RectTransform* rect = ContentRect();
  const float dt = Time::unscaledDeltaTime();
  if (!rect || dt <= 0) return;
  Vector2 position = rect->anchoredPosition();
  if (dragging_) {
    const Vector2 moved = (position - lastPosition_) * (1 / dt);
    const float follow = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (moved - velocity_) * follow;
  } else {
    Coast(dt, position);
    rect->SetAnchoredPosition(position);
  }
  lastPosition_ = position;
}

void ScrollRect::Coast(float dt, Vector2& position) {
  const Vector2 inside = Clamped(position);
  float* axes[2] = {&position.x, &position.y};
  const float ends[2] = {inside.x, inside.y};
  float* speeds[2] = {&velocity_.x, &velocity_.y};
  const bool moves[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    float& at = *axes[axis];
    float& speed = *speeds[axis];
    if (!moves[axis]) {
      speed = 0;
      continue;
    }
    if (at != ends[axis]) {
      at = SmoothDamp(at, ends[axis], speed, Elasticity, dt);
      if (std::fabs(at - ends[axis]) < 0.01f) {
        at = ends[axis];
        speed = 0;
      }
    } else if (inertia_) {
      speed *= std::pow(DecelerationRate, dt);
      if (std::fabs(speed) < StopSpeed) speed = 0;
      at += speed * dt;
    } else {
      speed = 0;
    }
  }
}

void ScrollRect::Configure(Properties& properties) {
  properties.Read("vertical", vertical_);
  properties.Read("horizontal", horizontal_);
  properties.Read("inertia", inertia_);
  properties.Read("scrollSensitivity", scrollSensitivity_);
  properties.Read("content", contentPath_);
  properties.Read("viewport", viewportPath_);
}

}  // namespace engine
