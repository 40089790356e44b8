#pragma once

#include "ui/UiComponent.h"

// The settings, also opened from a battle. For now it only opens and closes; its content is still to come.
class SettingWindow : public UiComponent {
 public:
  void Init();
  void Show(bool isBattle);
  void Hide();
};
