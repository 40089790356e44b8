#pragma once

#include "ui/UiComponent.h"

// The help panel for equipment; its text is authored in the layout.
class ItemHelpWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
