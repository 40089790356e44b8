#pragma once

#include "ui/UiComponent.h"

// The help panel for equipment. For now it only opens and closes; its content is still to come.
class ItemHelpWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
