#include "engine/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TextMeasurer.h"
#include "engine/Time.h"

namespace engine {
namespace {

Ref<InputField>& FocusedField() {
  static Ref<InputField> focused;
  return focused;
}

// What a one-line field keeps of typed or pasted text: no line breaks, tabs or other controls.
std::string OneLine(std::string_view typed) {
  std::string kept;
  kept.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    const char32_t c = NextCodePoint(typed, i);
    if (c < 0x20 || c == 0x7f) continue;
    kept.append(typed.substr(start, i - start));
  }
  return kept;
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

float HorizontalShare(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

std::string LimitCodePoints(std::string text, int limit) {
  if (limit <= 0) return text;
  text.resize(CodePointOffset(text, limit));
  return text;
}

size_t CodePointOffset(std::string_view text, int index) {
  size_t i = 0;
  for (int count = 0; i < text.size() && count < index; ++count) NextCodePoint(text, i);
  return i;
}

int CodePointCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
  return count;
}

int InputField::Length() const {
  return CodePointCount(text_);
}

std::string InputField::KeptOfTyped(std::string_view typed) const {
  return contentType_ == ContentType::IntegerNumber ? DigitsOf(typed) : OneLine(typed);
}

std::string InputField::KeptOfSet(std::string text) const {
  text = contentType_ == ContentType::IntegerNumber ? DigitsOf(text) : std::move(text);
  return LimitCodePoints(std::move(text), characterLimit_);
}

void InputField::SetText(std::string text) {
  text = KeptOfSet(std::move(text));
  const int caret = CodePointCount(text);
  Edit(std::move(text), caret);
}

void InputField::Edit(std::string text, int caret) {
  caret_ = std::clamp(caret, 0, CodePointCount(text));
  blink_ = 0;
  if (text == text_) return Show();
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
  return FocusedField().get() == this;
}

void InputField::AppendFromUser(std::string_view typed) {
  if (!interactable_) return;
  composition_.clear();
  std::string kept = KeptOfTyped(typed);
  if (characterLimit_ > 0) {
    const int room = characterLimit_ - Length();
    kept = room > 0 ? LimitCodePoints(std::move(kept), room) : std::string();
  }
  if (kept.empty()) return Show();
  const size_t at = CodePointOffset(text_, caret_);
  std::string text = text_;
  text.insert(at, kept);
  Edit(std::move(text), caret_ + CodePointCount(kept));
}

void InputField::BackspaceFromUser() {
  if (!interactable_ || caret_ == 0) return;
  const size_t from = CodePointOffset(text_, caret_ - 1);
  const size_t to = CodePointOffset(text_, caret_);
  Edit(text_.substr(0, from) + text_.substr(to), caret_ - 1);
}

void InputField::DeleteFromUser() {
  if (!interactable_ || caret_ >= Length()) return;
  const size_t from = CodePointOffset(text_, caret_);
  const size_t to = CodePointOffset(text_, caret_ + 1);
  Edit(text_.substr(0, from) + text_.substr(to), caret_);
}

void InputField::MoveCaretFromUser(int codePoints) {
  Edit(text_, caret_ + codePoints);
}

void InputField::MoveCaretToStartFromUser() {
  Edit(text_, 0);
}

void InputField::MoveCaretToEndFromUser() {
  Edit(text_, Length());
}

void InputField::SetCompositionFromUser(std::string_view composing) {
  if (!interactable_) return;
  composition_ = KeptOfTyped(composing);
  Show();
}

void InputField::EndEditFromUser() {
  if (FocusedField().get() == this) FocusedField() = nullptr;
  composition_.clear();
  Show();
  onEndEdit.Invoke(text_);
}

Ref<InputField> InputField::Focused() {
  return FocusedField();
}

void InputField::FocusMovesTo(GameObject* pressed) {
  Ref<InputField> focused = FocusedField();
  if (!focused) return;
  if (pressed && (pressed == &focused->owner() || pressed->IsChildOf(focused->owner()))) return;
  focused->EndEditFromUser();
}

void InputField::Awake() {
  text_ = KeptOfSet(std::move(text_));
  caret_ = Length();
  if (Ref<GameObject> label = owner().Find("Text")) {
    caretObject_ = label->Find("Caret");
    if (!caretObject_) {
      caretObject_ = GameObject::Create("Caret", label);
      caretObject_->AddComponent<RectTransform>();
      Ref<Image> bar = caretObject_->AddComponent<Image>();
      bar->SetRaycastTarget(false);
      if (Ref<Text> text = label->GetComponent<Text>()) bar->SetColor(text->color());
    }
    caretObject_->SetActive(false);
  }
  Show();
}

// The caret blinks on unscaled time, so a paused or fast battle does not change it.
void InputField::Update() {
  if (!caretObject_) return;
  const bool focused = isFocused();
  if (focused) blink_ += Time::unscaledDeltaTime();
  const bool on = focused && std::fmod(blink_, 2 * BlinkHalfPeriod) < BlinkHalfPeriod;
  if (caretObject_->activeSelf() != on) caretObject_->SetActive(on);
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (!interactable_) return;
  if (!isFocused()) caret_ = Length();
  FocusedField() = RefTo(this);
  blink_ = 0;
  Show();
}

void InputField::Show() {
  Ref<GameObject> label = owner().Find("Text");
  if (label) {
    if (Ref<Text> text = label->GetComponent<Text>()) {
      std::string shown = text_;
      shown.insert(CodePointOffset(shown, caret_), composition_);
      text->SetText(std::move(shown));
    }
  }
  if (Ref<GameObject> placeholder = owner().Find("Placeholder"))
    placeholder->SetActive(text_.empty() && composition_.empty());
  PlaceCaret();
}

// The caret stands after the text before it (and after any composition), in the label's
// alignment.
void InputField::PlaceCaret() {
  if (!caretObject_) return;
  Ref<GameObject> label = owner().Find("Text");
  Ref<Text> text = label ? label->GetComponent<Text>() : nullptr;
  RectTransform* rect = caretObject_->rectTransform();
  RectTransform* labelRect = label ? label->rectTransform() : nullptr;
  if (!text || !rect || !labelRect) return;
  const TextMeasurer& measurer = CurrentTextMeasurer();
  const std::string before = text_.substr(0, CodePointOffset(text_, caret_)) + composition_;
  const float beforeWidth = measurer.Measure(before, text->fontSize(), 0).x;
  const float fullWidth = measurer.Measure(text->text(), text->fontSize(), 0).x;
  const float labelWidth = labelRect->size().x;
  const float start = (labelWidth - fullWidth) * HorizontalShare(text->alignment());
  rect->SetAnchorMin({0, 0.5f});
  rect->SetAnchorMax({0, 0.5f});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({CaretWidth, static_cast<float>(text->fontSize()) * 1.2f});
  rect->SetAnchoredPosition(
      {std::clamp(start + beforeWidth, 0.0f, std::max(0.0f, labelWidth - CaretWidth)), 0});
}

Rect InputField::CaretScreenRect() const {
  RectTransform* rect = caretObject_ ? caretObject_->rectTransform() : nullptr;
  return rect ? rect->ScreenRect() : Rect{};
}

void InputField::Configure(Properties& properties) {
  properties.Read("text", text_);
  properties.Read("characterLimit", characterLimit_);
  int contentType = static_cast<int>(contentType_);
  if (properties.ReadChoice("contentType", {"standard", "integerNumber"}, contentType))
    contentType_ = static_cast<ContentType>(contentType);
  properties.Read("interactable", interactable_);
}

}  // namespace engine
