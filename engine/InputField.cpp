#include "engine/InputField.h"

#include "engine/GameObject.h"
#include "engine/Properties.h"
#include "engine/Text.h"
#include "engine/TextMeasurer.h"

namespace engine {
namespace {

Ref<InputField>& FocusedField() {
  static Ref<InputField> focused;
  return focused;
}

}  // namespace

std::string LimitCodePoints(std::string text, int limit) {
  if (limit <= 0) return text;
  size_t i = 0;
  int count = 0;
  while (i < text.size() && count < limit) {
    NextCodePoint(text, i);
    ++count;
  }
  text.resize(i);
  return text;
}

void InputField::SetText(std::string text) {
  text = LimitCodePoints(std::move(text), characterLimit_);
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::AppendFromUser(std::string_view typed) {
  if (!interactable_) return;
  SetText(text_ + std::string(typed));
}

void InputField::BackspaceFromUser() {
  if (!interactable_ || text_.empty()) return;
  size_t i = 0;
  size_t lastStart = 0;
  while (i < text_.size()) {
    lastStart = i;
    NextCodePoint(text_, i);
  }
  SetText(text_.substr(0, lastStart));
}

void InputField::EndEditFromUser() {
  if (FocusedField().get() == this) FocusedField() = nullptr;
  onEndEdit.Invoke(text_);
}

Ref<InputField> InputField::Focused() {
  return FocusedField();
}

void InputField::Awake() {
  text_ = LimitCodePoints(std::move(text_), characterLimit_);
  Show();
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (interactable_) FocusedField() = RefTo(this);
}

void InputField::Show() {
  if (Ref<GameObject> label = owner().Find("Text")) {
    if (Ref<Text> text = label->GetComponent<Text>()) text->SetText(text_);
  }
  if (Ref<GameObject> placeholder = owner().Find("Placeholder")) placeholder->SetActive(text_.empty());
}

void InputField::Configure(Properties& properties) {
  properties.Read("text", text_);
  properties.Read("characterLimit", characterLimit_);
  properties.Read("interactable", interactable_);
}

}  // namespace engine
