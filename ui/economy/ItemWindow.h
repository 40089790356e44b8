#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/EventListener.h"
#include "ui/common/ItemItem.h"
#include "ui/common/Nav.h"
#include "ui/economy/SellAllWindow.h"

// The bag: a tab per item kind, fourteen cells a page over a fixed ten pages (the bag's size), a
// tidy button and the sell-all window. A cell opens the item's detail with selling and locking.
class ItemWindow : public UiComponent {
 public:
  static constexpr int Limit = 14;

  void Init();
  void Show();
  void Hide();
  void RefreshItems();
  void RefreshItem(std::string_view eventName, const std::any& udata);

  void NavProp();
  void NavEquip();
  void NavGemstone();
  void NavMiji();
  void PrePage();
  void NextPage();
  void ZhengliBtn();
  void SellAllBtn();

 private:
  void InitNav(engine::Ref<Nav>& nav, std::string_view path, void (ItemWindow::*handler)());
  void SelectNav(const engine::Ref<Nav>& nav, ItemType itemType);

  ItemType _selectItemType = ItemType::道具;
  int _currentPage = 1;
  int _totalPage = 1;
  std::vector<engine::Ref<ItemItem>> _itemItems;
  engine::Ref<engine::Text> _pageText;
  engine::Ref<Nav> _navProp;
  engine::Ref<Nav> _navEquip;
  engine::Ref<Nav> _navGemstone;
  engine::Ref<Nav> _navMiji;
  engine::Ref<SellAllWindow> _sellAllWindow;
  EventListener _refreshListener;
};
