#pragma once

#include "ui/UiComponent.h"

// The challenge regions. For now it only opens and closes; its content is still to come.
class JianghuWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
