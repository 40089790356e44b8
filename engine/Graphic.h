#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A widget that a back end draws inside its object's RectTransform: colour, and whether it takes
// pointers (raycastTarget).
class Graphic : public Component {
 public:
  Graphic() : Component(Kind::Graphic) {}

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  void Configure(Properties& properties) override;

 protected:
  explicit Graphic(Kind kind) : Component(kind) {}

 private:
  Color color_;
  bool raycastTarget_ = true;
};

// Clips the drawing and the picking of its object's descendants to its own rectangle
// (the viewport of a scroll view).
class Mask : public Component {
 public:
  Mask() : Component(Kind::Mask) {}
};

}  // namespace engine
