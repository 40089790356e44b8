#pragma once

namespace engine {

// The output size in pixels. Screen coordinates have their origin at the lower-left corner with y
// growing upwards; back ends whose windows count from the top flip y when they feed pointers.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Set by the back end; the null back end keeps the 1080 x 1920 design size.
  static void SetSize(int width, int height);

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

}  // namespace engine
