/*
 * Draws one page of one item kind from the bag into a fixed set of cells. Tabs, page buttons, the
 * tidy button and the RefreshItem event all end in RefreshItems, which asks GameManager for the
 * list again, so no copy of the bag is kept here. Init has to come first, as it collects the cells
 * and binds the buttons. Show starts on the first page of the prop tab.
 */
#include "ui/economy/ItemWindow.h"

#include <algorithm>
#include <string>

#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/Paging.h"

void ItemWindow::Init() {
  _itemItems.clear();
  if (engine::Ref<engine::GameObject> content = FindChild("Content/ItemContent"))
    content->GetComponentsInChildren<ItemItem>(true, _itemItems);
  // Too few cells are reported but do not stop the window, because RefreshItems also bounds its
  // loop by the cells found.
  if (static_cast<int>(_itemItems.size()) < Limit)
    ReportMissing("fewer than " + std::to_string(Limit) + " ItemItem cells under \"Content/ItemContent\"");
  for (const engine::Ref<ItemItem>& cell : _itemItems) cell->Init();
  _pageText = FindChild<engine::Text>("Content/Page/PageText");
  InitNav(_navProp, "Content/NavBox/NavProp", &ItemWindow::NavProp);
  InitNav(_navEquip, "Content/NavBox/NavEquip", &ItemWindow::NavEquip);
  InitNav(_navGemstone, "Content/NavBox/NavGemstone", &ItemWindow::NavGemstone);
  InitNav(_navMiji, "Content/NavBox/NavMiji", &ItemWindow::NavMiji);
  BindButton("Content/Page/PrePage", [this] { PrePage(); });
  BindButton("Content/Page/NextPage", [this] { NextPage(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/ItemBox/ZhengliBtn", [this] { ZhengliBtn(); });
  BindButton("Content/ItemBox/SellAllBtn", [this] { SellAllBtn(); });
  _sellAllWindow = FindChild<SellAllWindow>("Window/SellAllWindow");
  if (_sellAllWindow) {
    _sellAllWindow->Init();
    AdoptMissingChildren(*_sellAllWindow);
  }
  _refreshListener.Listen(EventText::RefreshItem, engine::RefTo(this), &ItemWindow::RefreshItem);
  Hide();
}

// The handler comes in as a member pointer so that the four tabs share this setup. The button is
// bound even if no Nav is found; the tab then switches without a highlight.
void ItemWindow::InitNav(engine::Ref<Nav>& nav, std::string_view path, void (ItemWindow::*handler)()) {
  nav = FindChild<Nav>(path);
  if (nav) nav->Init();
  BindButton(path, [this, handler] { (this->*handler)(); });
}

void ItemWindow::Show() {
  NavProp();
  SetVisible(true);
}

void ItemWindow::Hide() {
  SetVisible(false);
}

// Dims all tabs before lighting the chosen one, so the previous tab need not be remembered. The
// page returns to 1 because a position in one kind's list means nothing in another's.
void ItemWindow::SelectNav(const engine::Ref<Nav>& nav, ItemType itemType) {
  for (const engine::Ref<Nav>* each : {&_navProp, &_navEquip, &_navGemstone, &_navMiji}) {
    if (*each) (*each)->Inferior();
  }
  if (nav) nav->Select();
  _selectItemType = itemType;
  _currentPage = 1;
  RefreshItems();
}

void ItemWindow::NavProp() {
  SelectNav(_navProp, ItemType::道具);
}

void ItemWindow::NavEquip() {
  SelectNav(_navEquip, ItemType::装备);
}

void ItemWindow::NavGemstone() {
  SelectNav(_navGemstone, ItemType::宝石);
}

void ItemWindow::NavMiji() {
  SelectNav(_navMiji, ItemType::秘籍);
}

// The bag always has its ten pages, however little it holds.
void ItemWindow::RefreshItems() {
  _totalPage = Paging::TotalPages(Param::BeibaoCount, Limit);
  // PrePage and NextPage step without a check and rely on this clamp: page 0 becomes 1, and with
  // ten pages 11 becomes 10.
  _currentPage = std::clamp(_currentPage, 1, _totalPage);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
  const std::vector<std::shared_ptr<Item>> items = GameManager::Instance().GetItems(_selectItemType);
  // Page 3 starts at index 14 * 2 = 28 and covers items 28 to 41.
  const size_t first = static_cast<size_t>(Limit) * static_cast<size_t>(_currentPage - 1);
  for (size_t i = 0; i < static_cast<size_t>(Limit) && i < _itemItems.size(); ++i) {
    if (first + i < items.size()) {
      _itemItems[i]->Show(items[first + i], ItemClickType::ItemWindow);
    } else {
      // Cells beyond the end of the list are shown without an item, or they would keep what the
      // previous page put there.
      _itemItems[i]->Show(nullptr, ItemClickType::None);
    }
  }
}

void ItemWindow::RefreshItem(std::string_view, const std::any&) {
  RefreshItems();
}

void ItemWindow::PrePage() {
  --_currentPage;
  RefreshItems();
}

void ItemWindow::NextPage() {
  ++_currentPage;
  RefreshItems();
}

// Zhengli writes the saved game itself.
void ItemWindow::ZhengliBtn() {
  GameManager::Instance().Zhengli();
  // Tab and page stay as they were; only the list is fetched again after tidying.
  RefreshItems();
  WindowManager::Instance().Prompt("整理成功");
}

void ItemWindow::SellAllBtn() {
  if (_sellAllWindow) _sellAllWindow->Show();
}
