#include "engine/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
}

}  // namespace engine
