#pragma once

#include "data/LevelItemData.h"
#include "ui/UiComponent.h"

// A role's card: sect, picture, badges and four skills. For now it only opens and closes; its content is
// still to come.
class RoleWindow : public UiComponent {
 public:
  void Init();
  void Show(int roleId);
  void Show(const LevelItemData& levelItem);
  void Hide();
};
