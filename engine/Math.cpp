#include "engine/Math.h"

#include <numbers>

namespace engine {

Affine2 Affine2::Compose(Vector2 translation, float rotationDegrees, Vector2 scale) {
  Affine2 m;
  float cosine = 1;
  float sine = 0;
  if (rotationDegrees != 0) {
    float radians = rotationDegrees * (std::numbers::pi_v<float> / 180.0f);
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  m.a = cosine * scale.x;
  m.b = sine * scale.x;
  m.c = -sine * scale.y;
  m.d = cosine * scale.y;
  m.tx = translation.x;
  m.ty = translation.y;
  return m;
}

bool Affine2::Invert(Affine2& out) const {
  float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return false;
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Affine2 operator*(const Affine2& o, const Affine2& i) {
  Affine2 m;
  m.a = o.a * i.a + o.c * i.b;
  m.b = o.b * i.a + o.d * i.b;
  m.c = o.a * i.c + o.c * i.d;
  m.d = o.b * i.c + o.d * i.d;
  m.tx = o.a * i.tx + o.c * i.ty + o.tx;
  m.ty = o.b * i.tx + o.d * i.ty + o.ty;
  return m;
}

}  // namespace engine
