#pragma once

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A text widget. The text may carry colour tags (see RichText.h) unless richText is off.
// Preferred sizes come from the installed TextMeasurer.
class Text : public Graphic {
 public:
  Text() : Graphic(Kind::Text) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  bool richText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  // A colour-gradient preset by resource name ("Fonts & Materials/..."); empty for none.
  const std::string& gradientPreset() const { return gradientPreset_; }
  void SetGradientPreset(std::string name) { gradientPreset_ = std::move(name); }

  // The shown text: tags removed when rich text is on.
  std::string plainText() const;
  std::vector<TextRun> runs() const;
  // Width without wrapping, and the height when wrapped in the current rectangle width.
  float preferredWidth() const;
  float preferredHeight() const;

  void Configure(Properties& properties) override;

 private:
  std::string text_;
  int fontSize_ = 28;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
  std::string gradientPreset_;
};

}  // namespace engine
