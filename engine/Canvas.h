#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The root of a screen-space widget tree. Its children are laid out in the 1080 x 1920 design
// canvas, scaled to the screen so that the whole design area fits (the canvas grows along the
// longer side): canvas coordinates map to screen pixels, origin at the screen's centre.
class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceSize{1080, 1920};

  float ScaleFactor() const;
  // The canvas size in design units (at least the reference size on one axis, larger on the other).
  Vector2 Size() const;
  Affine2 CanvasToScreen() const;
};

}  // namespace engine
