#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

float Camera::WorldPerPixel() const {
  return orthographicSize_ * 2 / static_cast<float>(Screen::height());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = owner().position();
  float perPixel = WorldPerPixel();
  return {(world.x - eye.x) / perPixel + static_cast<float>(Screen::width()) * 0.5f,
          (world.y - eye.y) / perPixel + static_cast<float>(Screen::height()) * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = owner().position();
  float perPixel = WorldPerPixel();
  return {(screen.x - static_cast<float>(Screen::width()) * 0.5f) * perPixel + eye.x,
          (screen.y - static_cast<float>(Screen::height()) * 0.5f) * perPixel + eye.y, eye.z + screen.z};
}

Ref<Camera> Camera::main() {
  return FindObjectOfType<Camera>();
}

void Camera::Configure(Properties& properties) {
  properties.Read("orthographicSize", orthographicSize_);
}

}  // namespace engine
