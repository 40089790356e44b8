/*
 * Pages through the unread or read message ids held in the save. Tab and page changes end in
 * Refresh, which picks the list, clamps the page and fills the cells; on the unread tab it also
 * notes in _redMessages which ids were drawn. MarkRead later hands those ids to GameManager, when
 * the read tab is opened or the window closes. Waiting until then keeps this window from changing
 * the unread list while the player leafs through it.
 */
#include "ui/economy/MessageWindow.h"

#include <algorithm>
#include <string>

#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/common/Paging.h"
#include "ui/common/SaveFeedback.h"

void MessageWindow::Init() {
  _searchMessageType = SearchMessageType::未读;
  _currentPage = 1;
  _redMessages.clear();
  _nav1 = FindChild<Nav>("Content/NavBox/Nav1");
  _nav2 = FindChild<Nav>("Content/NavBox/Nav2");
  if (_nav1) _nav1->Init();
  if (_nav2) _nav2->Init();
  _messageItems.clear();
  if (engine::Ref<engine::GameObject> content = FindChild("Content/MessageContent"))
    content->GetComponentsInChildren<MessageItem>(true, _messageItems);
  if (static_cast<int>(_messageItems.size()) < Limit)
    ReportMissing("fewer than " + std::to_string(Limit) +
                  " MessageItem cells under \"Content/MessageContent\"");
  for (const engine::Ref<MessageItem>& cell : _messageItems) cell->Init();
  _pageText = FindChild<engine::Text>("Content/Page/PageText");
  BindButton("Content/NavBox/Nav1", [this] { Nav1Click(); });
  BindButton("Content/NavBox/Nav2", [this] { Nav2Click(); });
  BindButton("Content/Page/PrePage", [this] { PrePage(); });
  BindButton("Content/Page/NextPage", [this] { NextPage(); });
  BindButton("Image", [this] { Close(); });
  // Hidden directly, because Close would also emit its event and save the game.
  SetVisible(false);
}

void MessageWindow::Show() {
  Nav1Click();
  SetVisible(true);
  Refresh();
}

void MessageWindow::SelectNav(SearchMessageType searchMessageType) {
  _searchMessageType = searchMessageType;
  const bool unread = searchMessageType == SearchMessageType::未读;
  const engine::Ref<Nav>& selected = unread ? _nav1 : _nav2;
  const engine::Ref<Nav>& dimmed = unread ? _nav2 : _nav1;
  if (selected) selected->Select();
  if (dimmed) dimmed->Inferior();
  _currentPage = 1;
  Refresh();
}

void MessageWindow::Nav1Click() {
  SelectNav(SearchMessageType::未读);
}

// What was shown unread is read before the read list is shown, so it heads that list at once.
void MessageWindow::Nav2Click() {
  MarkRead();
  SelectNav(SearchMessageType::已读);
}

void MessageWindow::PrePage() {
  --_currentPage;
  Refresh();
}

void MessageWindow::NextPage() {
  ++_currentPage;
  Refresh();
}

void MessageWindow::Refresh() {
  const ::Save* save = GameManager::Instance().Save();
  // Used when there is no save: the method then runs on zero ids and blanks the cells. It is
  // static so that the reference below stays valid.
  static const std::vector<int32_t> kNone;
  const bool unread = _searchMessageType == SearchMessageType::未读;
  const std::vector<int32_t>& ids = !save ? kNone : unread ? save->messages : save->redMessages;
  _totalPage = Paging::TotalPages(ids.size(), Limit);
  // PrePage and NextPage do not check their bounds; page 0 becomes 1 again here, and a page past
  // the end becomes the last.
  _currentPage = std::clamp(_currentPage, 1, _totalPage);
  if (_pageText) _pageText->SetText(Paging::PageText(_currentPage, _totalPage));
  // Page 2 starts at index 6 * 1 = 6.
  const size_t first = static_cast<size_t>(Limit) * static_cast<size_t>(_currentPage - 1);
  for (size_t i = 0; i < static_cast<size_t>(Limit) && i < _messageItems.size(); ++i) {
    if (first + i >= ids.size()) {
      _messageItems[i]->Show(0);
      continue;
    }
    const int id = ids[first + i];
    _messageItems[i]->Show(id);
    // An id is noted once however often its page is drawn. Show alone draws the first page twice,
    // through Nav1Click and its own Refresh.
    if (unread && std::find(_redMessages.begin(), _redMessages.end(), id) == _redMessages.end())
      _redMessages.push_back(id);
  }
}

void MessageWindow::MarkRead() {
  GameManager& game = GameManager::Instance();
  for (int id : _redMessages) game.RedMessage(id);
  // Emptied so that the next call does not hand over the same ids again.
  _redMessages.clear();
}

// Closing always writes the game, read or not.
void MessageWindow::Close() {
  MarkRead();
  // Follows MarkRead so that listeners find the messages already marked; the save comes last and
  // includes the marks.
  EventManager::Instance().Emit(EventText::RefreshMessagePoint);
  SetVisible(false);
  SaveGameOrTell();
}
