#pragma once

#include "ui/UiComponent.h"

// The battle formation. For now it only opens and closes; its content is still to come.
class ZhenrongWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
