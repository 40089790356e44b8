#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/EventListener.h"
#include "ui/heroes/XunlianItem.h"
#include "ui/heroes/XunlianLevelUpWindow.h"

// Troop training: the troops the player owns, eight a page; a troop tapped opens the level-up
// sub-window. The page is kept between openings and clamped on every refresh.
class XunlianWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void Refreshs();
  void PrePage();
  void NextPage();
  void XunlianItemClick(std::string_view eventName, const std::any& udata);

 private:
  std::vector<engine::Ref<XunlianItem>> _xunlianItems;
  engine::Ref<engine::Text> _pageText;
  int _limit = 8;
  int _currentPage = 1;
  int _totalPage = 1;
  engine::Ref<XunlianLevelUpWindow> _levelUpWindow;
  EventListener _clickListener;
};
