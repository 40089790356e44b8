#pragma once

#include "ui/UiComponent.h"

// The title menu. For now it only opens and closes; its content is still to come.
class MenuWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
