#include "platform/sdl/SdlTextMeasurer.h"

#include <string>
#include <vector>

#include "platform/sdl/TextLayout.h"

namespace platform::sdl {

engine::Vector2 SdlTextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
  TextBox box;
  box.width = wrapWidth;
  box.fontSize = fontSize;
  box.wrap = wrapWidth > 0;
  LaidOutText layout = LayOutText({engine::TextRun{std::string(text), engine::Color{}}}, box, *font_);
  return {layout.contentWidth, layout.contentHeight};
}

}  // namespace platform::sdl
