#pragma once

#include "ui/UiComponent.h"

// The overlay of a running battle. For now it only opens and closes; its content is still to come.
class BattleWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
