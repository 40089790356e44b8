/*
 * Declares a window that stores the caller's callback and a set of cells, but no list of roles of
 * its own.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "player/SaveRole.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/common/RoleItem.h"

// Picks a role from a scrolling list and hands it to the caller.
class RoleListWindow : public UiComponent {
 public:
  using RoleListAction = std::function<void(std::shared_ptr<Role> role)>;

  void Init();
  void Show(std::vector<std::shared_ptr<Role>> roles, RoleListAction action);
  void Hide();
  // The event name goes unused. udata has to hold exactly a Role*; anything else counts as no
  // role.
  void RoleItemClick(std::string_view eventName, const std::any& udata);

 private:
  RoleListAction _action;
  // These cells hold the shared pointers to the roles on show.
  CellList<RoleItem> _roleItems{"Prefabs/UI/RoleItem"};
  engine::Ref<engine::GameObject> _roleItemContent;
  EventListener _clickListener;
};
