#pragma once

#include "ui/UiComponent.h"

// The battle information panel (authored text). It pauses the battle while open; closing continues
// it only when it was opened to do so.
class BattleInfoWindow : public UiComponent {
 public:
  void Init();
  void Show(bool isClose);
  void Close();

 private:
  bool _isClose = false;
};
