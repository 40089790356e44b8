#include "engine/Text.h"

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"
#include "engine/TextMeasurer.h"

namespace engine {

std::string Text::plainText() const {
  return richText_ ? StripRichText(text_) : text_;
}

std::vector<TextRun> Text::runs() const {
  if (!richText_) return {TextRun{text_, color()}};
  return ParseRichText(text_, color());
}

float Text::preferredWidth() const {
  return CurrentTextMeasurer().Measure(plainText(), fontSize_, 0).x;
}

float Text::preferredHeight() const {
  float width = 0;
  if (wrap_) {
    if (const RectTransform* rect = owner().rectTransform()) width = rect->size().x;
  }
  return CurrentTextMeasurer().Measure(plainText(), fontSize_, width).y;
}

void Text::Configure(Properties& properties) {
  Graphic::Configure(properties);
  properties.Read("text", text_);
  properties.Read("fontSize", fontSize_);
  int alignment = 0;
  if (properties.ReadChoice("alignment",
                            {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                             "middleRight", "lowerLeft", "lowerCenter", "lowerRight"},
                            alignment)) {
    alignment_ = static_cast<TextAnchor>(alignment);
  }
  properties.Read("wrap", wrap_);
  properties.Read("richText", richText_);
  properties.Read("gradient", gradientPreset_);
}

}  // namespace engine
