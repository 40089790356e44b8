#pragma once

#include "ui/UiComponent.h"

// Troop training. For now it only opens and closes; its content is still to come.
class XunlianWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
