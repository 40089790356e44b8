#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A widget that a back end draws inside its object's RectTransform: colour, and whether it takes
// pointers (raycastTarget).
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  void Configure(Properties& properties) override;

 private:
  Color color_;
  bool raycastTarget_ = true;
};

// Clips the drawing and the picking of its object's descendants to its own rectangle
// (the viewport of a scroll view).
class Mask : public Component {};

}  // namespace engine
