#pragma once

#include "ui/UiComponent.h"

// Base upgrades. For now it only opens and closes; its content is still to come.
class ImportantWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
