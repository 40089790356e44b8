#pragma once

#include "ui/UiComponent.h"

// Tells a refused account that it cannot go on. For now it only opens and closes; its content is still to
// come.
class ErrorWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
