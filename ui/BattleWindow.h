#pragma once

#include "ui/UiComponent.h"

// The overlay of a running battle. For now it only opens and closes; its content is still to come.
class BattleWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  // The display switches of the settings took effect: layers shown or hidden, floating texts of a
  // switch turned off cleared. Still to come with the battle screen's floating layers.
  void RefreshSettingResult(bool refresh);
};
