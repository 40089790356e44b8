#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "player/SaveRole.h"
#include "ui/UiComponent.h"

// Picks a role and hands it to the caller. For now it only opens and closes; its content is still to come.
class RoleListWindow : public UiComponent {
 public:
  using RoleListAction = std::function<void(std::shared_ptr<Role> role)>;

  void Init();
  void Show(std::vector<std::shared_ptr<Role>> roles, RoleListAction action);
  void Hide();
};
