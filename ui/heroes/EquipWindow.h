#pragma once

#include <memory>

#include "player/SaveRole.h"
#include "ui/UiComponent.h"

// One hero's equipment and manuals. For now it only opens and closes; its content is still to come.
class EquipWindow : public UiComponent {
 public:
  void Init();
  void Show(std::shared_ptr<Role> role);
  void Hide();
};
