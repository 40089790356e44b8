#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

namespace engine {

// A one-line text entry. Its text shows in the child "Text" (a Text widget), the child
// "Placeholder" shows while it is empty. A tap focuses it; the back end then sends what the
// player types to the focused field, and the test driver types into it directly.
class InputField : public Component, public PointerClickHandler {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text from code (cut to the limit); raises onValueChanged when it changes.
  void SetText(std::string text);
  // Characters (code points) allowed; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }

  // What a player does: add typed text, delete the last character, finish editing.
  void AppendFromUser(std::string_view typed);
  void BackspaceFromUser();
  void EndEditFromUser();

  static Ref<InputField> Focused();

  void Awake() override;
  void OnPointerClick(const PointerEventData& event) override;
  void Configure(Properties& properties) override;

 private:
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  bool interactable_ = true;
};

// Cuts a UTF-8 text to at most limit code points (no cut for limit 0).
std::string LimitCodePoints(std::string text, int limit);

}  // namespace engine
