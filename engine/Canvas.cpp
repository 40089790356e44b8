#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

float Canvas::ScaleFactor() const {
  return std::min(static_cast<float>(Screen::width()) / kReferenceSize.x,
                  static_cast<float>(Screen::height()) / kReferenceSize.y);
}

Vector2 Canvas::Size() const {
  float scale = ScaleFactor();
  return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

Affine2 Canvas::CanvasToScreen() const {
  float scale = ScaleFactor();
  return Affine2::Compose(
      {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f}, 0,
      {scale, scale});
}

}  // namespace engine
