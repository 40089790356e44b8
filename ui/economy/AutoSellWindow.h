#pragma once

#include "ui/UiComponent.h"
#include "ui/economy/SettingSwitches.h"

// The equipment qualities a battle's result sells at once, one switch per quality.
class AutoSellWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void Close();

 private:
  SettingSwitches _switches;
};
