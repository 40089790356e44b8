#pragma once

#include "ui/UiComponent.h"

// The heroes to equip. For now it only opens and closes; its content is still to come.
class EquipListWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
};
