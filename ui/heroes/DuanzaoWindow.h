#pragma once

#include "ui/UiComponent.h"

// Forging. For now it only opens and closes; its content is still to come.
class DuanzaoWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
