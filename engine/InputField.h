#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

// A one-line text entry. Its text shows in the child "Text" (a Text widget), the child
// "Placeholder" shows while it is empty. A tap focuses it and puts the caret (a blinking bar the
// field adds to its label) at the end; a press anywhere else ends the edit. The back end sends
// what the player types, pastes or composes with an input method to the focused field; the test
// driver types into it directly. The character limit counts code points; it and the content type
// hold for every way text comes in.
class InputField : public Component, public PointerClickHandler {
 public:
  static constexpr float CaretWidth = 3;
  static constexpr float BlinkHalfPeriod = 0.53f;

  // What the field keeps of the text it is given: any text (typed text on one line), or digits
  // only (a count or an amount, never signed: every other character is dropped).
  enum class ContentType { Standard, IntegerNumber };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text from code (cut to the limit), caret at the end; raises onValueChanged when it
  // changes.
  void SetText(std::string text);
  // Characters (code points) allowed; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  ContentType contentType() const { return contentType_; }
  // Applies from the next text the field is given.
  void SetContentType(ContentType type) { contentType_ = type; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Where typed text goes: a code-point index from 0 to the text's length.
  int caretPosition() const { return caret_; }
  bool isFocused() const;
  // Text an input method is still composing, shown at the caret; not part of text() yet.
  const std::string& composition() const { return composition_; }

  // What a player does. Typed or pasted text is inserted at the caret without line breaks or
  // other control characters, as far as the limit leaves room.
  void AppendFromUser(std::string_view typed);
  void BackspaceFromUser();
  void DeleteFromUser();
  void MoveCaretFromUser(int codePoints);
  void MoveCaretToStartFromUser();
  void MoveCaretToEndFromUser();
  void SetCompositionFromUser(std::string_view composing);
  void EndEditFromUser();

  static Ref<InputField> Focused();
  // A press on `pressed` (null: on nothing) ends the focused field's edit unless it is that field
  // or inside it.
  static void FocusMovesTo(GameObject* pressed);
  // The caret in screen pixels (for the input method's candidate window); empty without a label.
  Rect CaretScreenRect() const;

  void Awake() override;
  void Update() override;
  void OnPointerClick(const PointerEventData& event) override;
  void Configure(Properties& properties) override;

 private:
  void Edit(std::string text, int caret);
  void Show();
  void PlaceCaret();
  int Length() const;
  // What the field keeps of text a player types, and of text set from code.
  std::string KeptOfTyped(std::string_view typed) const;
  std::string KeptOfSet(std::string text) const;

  std::string text_;
  std::string composition_;
  int caret_ = 0;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool interactable_ = true;
  float blink_ = 0;
  Ref<GameObject> caretObject_;
};

// Cuts a UTF-8 text to at most limit code points (no cut for limit 0).
std::string LimitCodePoints(std::string text, int limit);
// The byte offset of code point `index` in text (its size past the end).
size_t CodePointOffset(std::string_view text, int index);
int CodePointCount(std::string_view text);

}  // namespace engine
