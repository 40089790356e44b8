#pragma once

#include <any>
#include <string_view>

#include "engine/GameObject.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/common/Nav.h"
#include "ui/common/XiakeItem.h"

// Everybody who can be equipped (the player and every hero) in the saved sort order, with three
// sort tabs; a person tapped opens the equipment window. Refreshes when the player's role changes,
// also while hidden.
class EquipListWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void Refresh();
  void DefaultNavClick();
  void ZhenrongNavClick();
  void LevelNavClick();
  void XiakeItemClick(std::string_view eventName, const std::any& udata);
  void RefreshPlayerRoleId(std::string_view eventName, const std::any& udata);

 private:
  void SortBy(EquipWindowSortType sortType);

  CellList<XiakeItem> _xiakeItems{"Prefabs/UI/XiakeItem"};
  engine::Ref<engine::GameObject> _content;
  engine::Ref<Nav> _defaultNav;
  engine::Ref<Nav> _zhenrongNav;
  engine::Ref<Nav> _levelNav;
  EventListener _clickListener;
  EventListener _roleListener;
};
