#pragma once

#include "ui/UiComponent.h"

// Messages. For now it only opens and closes; its content is still to come.
class MessageWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
