/*
 * Shows items a page at a time and gives the clicked one to the callback passed to Show. A click
 * travels from the cell through the ItemListWindowItemClick event to this window, which calls the
 * callback and hides. Refresh redraws from the stored items and page number, so the page buttons
 * only move the number and call it.
 */
#include "ui/common/ItemListWindow.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "foundation/EventText.h"
#include "ui/common/ItemPage.h"
#include "ui/common/Paging.h"

void ItemListWindow::Init() {
  _limit = 16;
  _currentPage = 1;
  _itemItems.clear();
  if (engine::Ref<engine::GameObject> box = FindChild("Content/ItemBox"))
    box->GetComponentsInChildren<ItemItem>(true, _itemItems);
  if (static_cast<int>(_itemItems.size()) < _limit)
    ReportMissing("fewer than " + std::to_string(_limit) + " ItemItem cells under \"Content/ItemBox\"");
  for (const engine::Ref<ItemItem>& cell : _itemItems) cell->Init();
  _pageText = FindChild<engine::Text>("Content/Page/PageText");
  BindButton("Content/Page/PrePage", [this] { PrePage(); });
  BindButton("Content/Page/NextPage", [this] { NextPage(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  _clickListener.Listen(EventText::ItemListWindowItemClick, engine::RefTo(this),
                        &ItemListWindow::ItemListWindowItemClick);
  Hide();
}

void ItemListWindow::Show(std::vector<std::shared_ptr<Item>> items, ItemListAction action) {
  _items = std::move(items);
  _action = std::move(action);
  Refresh();
  SetVisible(true);
}

void ItemListWindow::Hide() {
  SetVisible(false);
}

void ItemListWindow::Refresh() {
  _totalPage = Paging::TotalPages(_items.size(), _limit);
  // The page buttons step without a check, so the range is kept here: 20 items at 16 a page make 2
  // pages, and stepping to 3 or 0 ends on 2 or 1. TotalPages gives at least 1, which clamp relies
  // on, as its lower bound must not exceed the upper.
  _currentPage = std::clamp(_currentPage, 1, _totalPage);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
  ItemPage::Show(_itemItems, _items, _limit, _currentPage, ItemClickType::ItemListWindow);
}

void ItemListWindow::PrePage() {
  --_currentPage;
  Refresh();
}

void ItemListWindow::NextPage() {
  ++_currentPage;
  Refresh();
}

void ItemListWindow::ItemListWindowItemClick(std::string_view, const std::any& udata) {
  Item* const* picked = std::any_cast<Item*>(&udata);
  std::shared_ptr<Item> item;
  if (picked && *picked) {
    // The event brings a bare pointer, so the owning shared_ptr is found again by address in the
    // window's own list.
    auto found = std::find_if(_items.begin(), _items.end(),
                              [&](const std::shared_ptr<Item>& entry) { return entry.get() == *picked; });
    if (found != _items.end()) item = *found;
  }
  // Also runs with a null item when the pointer is not in the list, so the callback has to accept
  // null.
  if (_action) _action(item);
  Hide();
}
