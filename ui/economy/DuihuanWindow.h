#pragma once

#include "data/GameEnums.h"
#include "ui/UiComponent.h"

// Exchange with merchants. For now it only opens and closes; its content is still to come.
class DuihuanWindow : public UiComponent {
 public:
  void Init();
  void Show(DuihuanType duihuanType);
  void Hide();
};
