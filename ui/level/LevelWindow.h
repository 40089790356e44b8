#pragma once

#include "data/GameEnums.h"
#include "ui/UiComponent.h"

// A level's or region's enemies, rewards and the battle button. For now it only opens and closes; its content
// is still to come.
class LevelWindow : public UiComponent {
 public:
  void Init();
  void Show(int level, LevelItemType levelItemType);
  void Hide();
};
