#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/PromptType.h"

// One toast: opens vertically, holds, then rises and fades, and hands itself back to the toast
// window through the PromptItemRecycle event. Runs on game time.
class PromptItem : public UiComponent {
 public:
  static constexpr float RiseHeight = 300;

  void Init();
  void Show(const std::string& content, PromptType promptType);
  void Update() override;

  PromptStage stage() const { return _promptStage; }
  PromptType type() const { return _promptType; }

 private:
  void Fade();

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _content;
  float _currentTime = 0;
  PromptStage _promptStage = PromptStage::Show;
  PromptType _promptType = PromptType::Normal;
};
