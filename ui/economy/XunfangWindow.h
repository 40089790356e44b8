#pragma once

#include <any>
#include <string_view>

#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/economy/XunfangItem.h"

// Recruiting: one cell per unlocked hero offer whose hero is not owned and per troop offer whose
// troop is not had yet; each offer is taken once.
class XunfangWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void Refresh();
  void XunfangItemClick(std::string_view eventName, const std::any& udata);
  void Recruit(int duihuanId);

 private:
  CellList<XunfangItem> _xunfangItems{"Prefabs/UI/XunfangItem"};
  EventListener _clickListener;
};
