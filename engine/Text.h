#pragma once

#include <string>
#include <string_view>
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
  // The same, copied into the text's own storage: no allocation when it fits what it held before.
  void AssignText(std::string_view text) { text_.assign(text); }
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
  // Copied into the preset's own storage, so switching between presets of a widget does not allocate
  // once it has held the longest.
  void SetGradientPreset(std::string_view name) { gradientPreset_.assign(name); }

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
