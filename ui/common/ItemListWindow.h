#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/Item.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/EventListener.h"
#include "ui/common/ItemItem.h"

// Picks an item, sixteen a page, and hands it to the caller. The page is kept between openings
// and clamped to the pages that exist.
class ItemListWindow : public UiComponent {
 public:
  using ItemListAction = std::function<void(std::shared_ptr<Item> item)>;

  void Init();
  void Show(std::vector<std::shared_ptr<Item>> items, ItemListAction action);
  void Hide();
  void Refresh();
  void PrePage();
  void NextPage();
  void ItemListWindowItemClick(std::string_view eventName, const std::any& udata);

 private:
  ItemListAction _action;
  std::vector<std::shared_ptr<Item>> _items;
  std::vector<engine::Ref<ItemItem>> _itemItems;
  engine::Ref<engine::Text> _pageText;
  int _limit = 16;
  int _currentPage = 1;
  int _totalPage = 1;
  EventListener _clickListener;
};
