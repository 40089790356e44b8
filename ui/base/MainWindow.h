#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/HttpUtils.h"
#include "ui/JoinWindow.h"
#include "ui/SaveWindow.h"
#include "ui/UiComponent.h"
#include "ui/base/SelectLevelWindow.h"
#include "ui/common/EventListener.h"
#include "ui/economy/GiftWindow.h"

// The base screen, the hub between battles: hero and troop counts and money; the wave the next
// battle fights, with arrows and the wave picker; the buildings that open the management windows;
// the bar of heroes, equipment, bag and formation; gifts, messages, the player group, saving and
// settings.
class MainWindow : public UiComponent {
 public:
  using HttpError = std::optional<std::string>;
  using HttpReply = std::optional<HttpBody>;

  // The building row's height leaves the screen's top 1030 and bottom 250 (layout units) free.
  static constexpr float ScrollWidth = 1000;
  static constexpr float ScrollTopAndBottom = 1030 + 250;

  void Init();
  void Show();
  void Refresh();
  void RefreshMessagePoint();
  void RefreshMessagePoint(std::string_view eventName, const std::any& udata);
  void Hide();

  void Gift();
  void GiftWindowShow(const HttpError& err, const HttpReply& body);
  void Message();
  // Opens the player-group pop-up.
  void Join();
  // Opens the save pop-up.
  void Save();
  void SettingWindow();
  void BattleClick();
  void SelectLevelClick();
  void LeftArrow();
  void RightArrow();

  void Zhujian();
  void Kuojian();
  void Xunlian();
  void Jianghu();
  void Xunfang();
  void Duihuan();
  void ShenmiShangren();
  void Xiake();
  void Equip();
  void Item();
  void Zhenrong();
  void Jidi();

 private:
  void BindButtons();
  void InitSubWindows();

  engine::Ref<engine::RectTransform> _scrollView;
  engine::Ref<engine::GameObject> _messagePointObject;
  engine::Ref<engine::GameObject> _leftObject;
  engine::Ref<engine::GameObject> _rightObject;
  engine::Ref<engine::GameObject> _selectLevelObject;
  engine::Ref<engine::RectTransform> _battleClick;
  float _battleClickX = 0;  // as authored, beside the picker button
  engine::Ref<engine::Text> _jinqianText;
  engine::Ref<engine::Text> _xiakeText;
  engine::Ref<engine::Text> _buduiText;
  engine::Ref<engine::Text> _levelName;
  engine::Ref<JoinWindow> _joinWindow;
  engine::Ref<SaveWindow> _saveWindow;
  engine::Ref<SelectLevelWindow> _selectLevelWindow;
  engine::Ref<GiftWindow> _giftWindow;
  EventListener _messageListener;
  // The clock request for the gift window is under way: another tap waits for it.
  bool _giftRequested = false;
};
