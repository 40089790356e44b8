#pragma once

#include "ui/UiComponent.h"

// The base screen. For now it only opens and closes; its content is still to come.
class MainWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Refresh();
  void Hide();
};
