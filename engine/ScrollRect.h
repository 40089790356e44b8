#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// A scroll view: the content (by default the child "Viewport/Content", anchored at the top-left
// of the viewport "Viewport") moves inside the viewport, by drags or by the normalised position
// (vertical 1 = top, horizontal 0 = left), never past its ends.
class ScrollRect : public Component, public DragHandler {
 public:
  bool vertical() const { return vertical_; }
  bool horizontal() const { return horizontal_; }
  void SetVertical(bool value) { vertical_ = value; }
  void SetHorizontal(bool value) { horizontal_ = value; }

  Ref<GameObject> content() const;
  Ref<GameObject> viewport() const;
  float verticalNormalizedPosition() const;
  float horizontalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  void SetHorizontalNormalizedPosition(float value);

  void OnDrag(const PointerEventData& event, Vector2 screenDelta) override;
  void Configure(Properties& properties) override;

 private:
  // Scrollable distance beyond the viewport, per axis (0 when the content fits).
  Vector2 Range() const;
  RectTransform* ContentRect() const;

  bool vertical_ = true;
  bool horizontal_ = false;
  std::string contentPath_ = "Viewport/Content";
  std::string viewportPath_ = "Viewport";
};

}  // namespace engine
