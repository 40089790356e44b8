/*
 * Plays one toast as an animation in three stages driven by Update. Show resets the clock, scale,
 * position and colours, so the same object can be played again. Update then opens it, waits, and
 * leaves the rest to Fade, which emits the recycle event at the end. _currentTime counts within
 * the current stage, not from the start of the toast.
 */
#include "ui/common/PromptItem.h"

#include <algorithm>

#include "engine/Time.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"

namespace {

struct PromptStyle {
  engine::Color background;
  engine::Color text;
};

PromptStyle StyleOf(PromptType type) {
  if (type == PromptType::Error) return {{0.6392157f, 0, 0, 1}, {1, 0.827451f, 0.42745098f, 1}};
  return {{1, 1, 1, 1}, {0, 0, 0, 1}};
}

engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = std::clamp(alpha, 0.0f, 1.0f);
  return color;
}

}  // namespace

void PromptItem::Init() {
  _currentTime = 0;
  _image = FindChild<engine::Image>("");
  _content = FindChild<engine::Text>("Text");
}

void PromptItem::Show(const std::string& content, PromptType promptType) {
  _currentTime = 0;
  _promptStage = PromptStage::Show;
  _promptType = promptType;
  PromptStyle style = StyleOf(promptType);
  if (_content) {
    _content->SetText(content);
    _content->SetColor(style.text);
  }
  if (_image) _image->SetColor(style.background);
  owner().SetLocalScale({1, 0, 1});
  owner().SetLocalPosition({0, 0, 0});
  owner().SetAsLastSibling();
  SetVisible(true);
}

void PromptItem::Update() {
  switch (_promptStage) {
    case PromptStage::Show:
      owner().SetLocalScale({1, std::clamp(_currentTime / Param::PromptShowTime, 0.0f, 1.0f), 1});
      if (_currentTime >= Param::PromptShowTime) {
        _promptStage = PromptStage::Wait;
        // Subtracting instead of zeroing carries the overshoot into the next stage, so a late
        // frame does not lengthen the whole toast.
        _currentTime -= Param::PromptShowTime;
      }
      break;
    case PromptStage::Wait:
      if (_currentTime >= Param::PromptWaitTime) {
        _promptStage = PromptStage::Fade;
        _currentTime -= Param::PromptWaitTime;
      }
      break;
    case PromptStage::Fade:
      Fade();
      break;
  }
  // Added after the stage has run, so the first update after Show draws at time 0, fully closed.
  _currentTime += engine::Time::deltaTime();
}

void PromptItem::Fade() {
  float f = _currentTime / Param::PromptFadeTime;
  engine::Vector3 position = owner().localPosition();
  position.y = std::clamp(f, 0.0f, 1.0f) * RiseHeight;
  owner().SetLocalPosition(position);
  // The text keeps full opacity through the first half of the fade.
  if (_image) _image->SetColor(WithAlpha(_image->color(), 1 - f));
  // At f = 0.75 the text is at 0.5 while the background is at 0.25; at f = 0.25 the product is 1.5
  // and WithAlpha clamps it to 1.
  if (_content) _content->SetColor(WithAlpha(_content->color(), (1 - f) * 2));
  // The stage stays Fade, so a further Update would emit again; PromptWindow deactivates the toast
  // when it takes it back.
  if (_currentTime >= Param::PromptFadeTime)
    EventManager::Instance().Emit(EventText::PromptItemRecycle, engine::RefTo(this));
}
