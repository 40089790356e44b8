#pragma once

#include "ui/UiComponent.h"

// Base expansion. For now it only opens and closes; its content is still to come.
class KuojianWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
