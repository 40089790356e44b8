#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// A scroll view: the content (by default the child "Viewport/Content", anchored at the top-left
// of the viewport "Viewport") moves inside the viewport. A drag moves it with the finger and
// stretches, with growing resistance, past either end; let go, it keeps the finger's speed and
// slows down (inertia), and what was pulled past an end springs back. The mouse wheel scrolls it
// too, stopping at the ends. The normalised position (vertical 1 = top, horizontal 0 = left)
// places it directly. Runs on unscaled time, so a paused or fast battle does not change it.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  // Of the speed left after one second of coasting.
  static constexpr float DecelerationRate = 0.135f;
  // About how long the spring takes to bring an end back, in seconds.
  static constexpr float Elasticity = 0.1f;
  // Slower than this (layout units a second) the content stops.
  static constexpr float StopSpeed = 1;

  bool vertical() const { return vertical_; }
  bool horizontal() const { return horizontal_; }
  void SetVertical(bool value) { vertical_ = value; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // Layout units per wheel notch.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

  Ref<GameObject> content() const;
  Ref<GameObject> viewport() const;
  float verticalNormalizedPosition() const;
  float horizontalNormalizedPosition() const;
  // Places the content and stops any movement.
  void SetVerticalNormalizedPosition(float value);
  void SetHorizontalNormalizedPosition(float value);
  // Layout units a second.
  Vector2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event, Vector2 screenDelta) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event, Vector2 wheelDelta) override;
  void LateUpdate() override;
  void Configure(Properties& properties) override;

 private:
  // Scrollable distance beyond the viewport, per axis (0 when the content fits).
  Vector2 Range() const;
  Vector2 ViewSize() const;
  RectTransform* ContentRect() const;
  // The content's position brought within its ends (x in [-range.x, 0], y in [0, range.y]).
  Vector2 Clamped(Vector2 position) const;
  // What a drag to `wanted` shows: within the ends as is, past them stretched less and less.
  Vector2 Stretched(Vector2 wanted) const;
  void Coast(float dt, Vector2& position);
  Vector2 LocalDelta(Vector2 screenDelta) const;

  bool vertical_ = true;
  bool horizontal_ = false;
  bool inertia_ = true;
  float scrollSensitivity_ = 80;
  std::string contentPath_ = "Viewport/Content";
  std::string viewportPath_ = "Viewport";

  bool dragging_ = false;
  // Where the finger would put the content without the ends' resistance.
  Vector2 dragWanted_;
  Vector2 velocity_;
  Vector2 lastPosition_;
};

}  // namespace engine
