#pragma once

#include <memory>

#include "engine/TextMeasurer.h"
#include "platform/sdl/GameFont.h"

namespace platform::sdl {

// Text sizes from the real font, laid out exactly as the renderer lays them out.
class SdlTextMeasurer : public engine::TextMeasurer {
 public:
  explicit SdlTextMeasurer(std::shared_ptr<GameFont> font) : font_(std::move(font)) {}
  engine::Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) const override;

 private:
  std::shared_ptr<GameFont> font_;
};

}  // namespace platform::sdl
