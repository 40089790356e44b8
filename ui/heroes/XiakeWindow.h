#pragma once

#include "ui/UiComponent.h"

// The heroes. For now it only opens and closes; its content is still to come.
class XiakeWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
