/*
 * Pages through the save's troops with a fixed set of cells that are refilled, not created, for
 * each page. The page buttons only step the number, and Refreshs brings it back into range and
 * fills the cells. A cell's click arrives as an event and opens the level-up dialog, which calls
 * Refreshs again after training.
 */
#include "ui/heroes/XunlianWindow.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/common/Paging.h"

void XunlianWindow::Init() {
  _limit = 8;
  _currentPage = 1;
  _xunlianItems.clear();
  if (engine::Ref<engine::GameObject> content = FindChild("Content/Content"))
    content->GetComponentsInChildren<XunlianItem>(true, _xunlianItems);
  if (static_cast<int>(_xunlianItems.size()) < _limit)
    ReportMissing("fewer than " + std::to_string(_limit) + " XunlianItem cells under \"Content/Content\"");
  for (const engine::Ref<XunlianItem>& cell : _xunlianItems) {
    cell->Init();
    // Comes after the cell's Init, since that is where its children are looked up.
    AdoptMissingChildren(*cell);
  }
  _pageText = FindChild<engine::Text>("Content/Page/PageText");
  _levelUpWindow = FindChild<XunlianLevelUpWindow>("XunlianLevelUpWindow");
  if (_levelUpWindow) {
    _levelUpWindow->Init();
    AdoptMissingChildren(*_levelUpWindow);
  }
  BindButton("Content/Page/PrePage", [this] { PrePage(); });
  BindButton("Content/Page/NextPage", [this] { NextPage(); });
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Hide(); });
  _clickListener.Listen(EventText::XunlianItemClick, engine::RefTo(this), &XunlianWindow::XunlianItemClick);
  Hide();
}

void XunlianWindow::Show() {
  Refreshs();
  SetVisible(true);
}

void XunlianWindow::Hide() {
  SetVisible(false);
}

void XunlianWindow::Refreshs() {
  const ::Save* save = GameManager::Instance().Save();
  const size_t count = save ? save->buduis.size() : 0;
  _totalPage = Paging::TotalPages(count, _limit);
  // The troop count may have shrunk since the last call, so the page is corrected here. std::clamp
  // requires the upper bound to be at least 1, even with no troops.
  _currentPage = std::clamp(_currentPage, 1, _totalPage);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
  for (size_t i = 0; i < static_cast<size_t>(_limit) && i < _xunlianItems.size(); ++i) {
    // On page 2 with 8 cells, cell 3 shows entry 11. Entries past the end become empty cells;
    // without a save the count is 0, so save is not dereferenced.
    const size_t entry = i + static_cast<size_t>(_limit) * static_cast<size_t>(_currentPage - 1);
    const bool filled = entry < count && save->buduis[entry];
    _xunlianItems[i]->Show(filled ? save->buduis[entry]->roleId : 0);
  }
}

void XunlianWindow::PrePage() {
  --_currentPage;
  Refreshs();
}

void XunlianWindow::NextPage() {
  ++_currentPage;
  Refreshs();
}

void XunlianWindow::XunlianItemClick(std::string_view, const std::any& udata) {
  const int* roleId = std::any_cast<int>(&udata);
  if (roleId && _levelUpWindow) _levelUpWindow->Show(*roleId, engine::RefTo(this));
}
