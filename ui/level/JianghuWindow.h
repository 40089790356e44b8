#pragma once

#include <any>
#include <string_view>

#include "engine/GameObject.h"
#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/level/JianghuItem.h"

// The challenge regions in table order, each with its lock. Refilled on JianghuRefresh, shown or not.
class JianghuWindow : public UiComponent {
 public:
  void Init();
  void Show();
  void Hide();
  void Refresh();
  void JianghuRefresh(std::string_view eventName, const std::any& udata);

 private:
  engine::Ref<engine::GameObject> _content;
  CellList<JianghuItem> _jianghuItems{"Prefabs/UI/JianghuItem"};
  EventListener _refreshListener;
};
