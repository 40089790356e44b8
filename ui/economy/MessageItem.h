#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

// One line of the message window.
class MessageItem : public UiComponent {
 public:
  void Init();
  // An id of 0 or below shows nothing.
  void Show(int messageId);

 private:
  engine::Ref<engine::Text> _text;
};
