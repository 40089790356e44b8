#pragma once

#include <cstdint>
#include <vector>

#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/Nav.h"
#include "ui/economy/MessageItem.h"

enum class SearchMessageType : int32_t { 未读 = 0, 已读 = 1 };

// The player's messages, unread and read, six a page. An unread message becomes read once its page
// was shown on the unread tab and then the read tab was opened or the window closed.
class MessageWindow : public UiComponent {
 public:
  static constexpr int Limit = 6;

  void Init();
  void Show();
  void Close();
  void Nav1Click();
  void Nav2Click();
  void PrePage();
  void NextPage();
  void Refresh();

 private:
  void SelectNav(SearchMessageType searchMessageType);
  void MarkRead();

  engine::Ref<Nav> _nav1;
  engine::Ref<Nav> _nav2;
  SearchMessageType _searchMessageType = SearchMessageType::未读;
  std::vector<engine::Ref<MessageItem>> _messageItems;
  int _currentPage = 1;
  int _totalPage = 1;
  engine::Ref<engine::Text> _pageText;
  // Shown on the unread tab since they were last marked read, in the order shown.
  std::vector<int> _redMessages;
};
