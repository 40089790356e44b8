#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// An orthographic camera looking down -z from its object's position: orthographicSize is half the
// visible height in world units; the width follows the screen's aspect. Screen points are pixels
// from the lower-left corner; their z is the distance in front of the camera.
class Camera : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // World units per screen pixel.
  float WorldPerPixel() const;

  // The first active camera.
  static Ref<Camera> main();

  void Configure(Properties& properties) override;

 private:
  float orthographicSize_ = 5;
};

}  // namespace engine
