#pragma once

#include "ui/UiComponent.h"

// The bag. For now it only opens and closes; its content is still to come.
class ItemWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
