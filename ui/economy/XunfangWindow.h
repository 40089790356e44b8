#pragma once

#include "ui/UiComponent.h"

// Recruiting heroes and troops. For now it only opens and closes; its content is still to come.
class XunfangWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
