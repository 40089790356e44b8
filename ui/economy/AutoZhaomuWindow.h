#pragma once

#include <any>
#include <string_view>

#include "ui/UiComponent.h"
#include "ui/common/CellList.h"
#include "ui/common/EventListener.h"
#include "ui/economy/AutoZhaomuItem.h"

class SettingWindow;

// The owned troops, each marked while the battle recruits it automatically; a tap switches one.
// The change is saved when the settings window closes.
class AutoZhaomuWindow : public UiComponent {
 public:
  void Init();
  void Show(engine::Ref<SettingWindow> settingWindow);
  void Hide();
  void Refresh();
  void AutoZhaomuClick(std::string_view eventName, const std::any& udata);

 private:
  engine::Ref<SettingWindow> _settingWindow;
  CellList<AutoZhaomuItem> _autoZhaomuItems{"Prefabs/UI/AutoZhaomuItem"};
  EventListener _clickListener;
};
