#pragma once

#include <any>
#include <string_view>

#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/common/Nav.h"
#include "ui/economy/KuojianItem.h"
#include "ui/economy/SearchBuildType.h"

// Base expansion: the buildings that can be built and those already built, in two tabs. Building
// one recruits a new troop type.
class KuojianWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void NavBuild();
  void NavBuilt();
  void Refresh();
  void KuojianItemClick(std::string_view eventName, const std::any& udata);

 private:
  void SelectNav(const engine::Ref<Nav>& nav, SearchBuildType searchBuildType);

  engine::Ref<Nav> _buildNav;
  engine::Ref<Nav> _builtNav;
  SearchBuildType _selectBuildType = SearchBuildType::Build;
  CellList<KuojianItem> _kuojianItems{"Prefabs/UI/KuojianItem"};
  EventListener _clickListener;
};
