#pragma once

#include <functional>
#include <string>

#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/DialogType.h"

// The message dialog: closed by the player (who then runs its action) or, with a duration, by
// itself after that much game time (without the action).
class DialogWindow : public UiComponent {
 public:
  using Action = std::function<void()>;

  static constexpr float NormalHeight = 600;
  static constexpr float NormalTextHeight = 300;
  static constexpr float BigHeight = 900;
  static constexpr float BigTextHeight = 600;

  void Init();
  void Show(const std::string& content, DialogType dialogType, engine::TextAnchor alignment, Action action,
            float durationTime);
  void Close();
  void Hide();
  void Update() override;

 private:
  engine::Ref<engine::Text> _content;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::RectTransform> _textRectTransform;
  Action _action;
  DialogDurationType _durationType = DialogDurationType::手动关闭;
  float _durationTime = 0;
};
