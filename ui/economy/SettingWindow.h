#pragma once

#include "engine/GameObject.h"
#include "engine/Toggle.h"
#include "ui/UiComponent.h"
#include "ui/economy/AutoSellWindow.h"
#include "ui/economy/AutoZhaomuWindow.h"
#include "ui/economy/BattleInfoWindow.h"
#include "ui/economy/SettingSwitches.h"

// The player's six switches, the automatic-recruit and automatic-sale lists and the battle
// information; opened from a battle it pauses it and offers leaving it. A switch takes effect at
// once; the game is written when the window closes, and only when something changed.
class SettingWindow : public UiComponent {
 public:
  void Init();
  void Show(bool isBattle);
  void Close();
  void ExitBattle();
  void InfoBattle();
  void AutoZhaomuSetting();
  void AutoSell();
  // Marks a change to be saved on closing.
  void NeedSave() { _needSave = true; }

  bool needSave() const { return _needSave; }

 private:
  void InitSubWindows();

  engine::Ref<engine::Toggle> _cancelTrueBattleToggle;
  engine::Ref<engine::Toggle> _autoLevelUpToggle;
  engine::Ref<engine::Toggle> _autoZhaomuToggle;
  engine::Ref<engine::Toggle> _showHpToggle;
  engine::Ref<engine::Toggle> _showSkillToggle;
  engine::Ref<engine::Toggle> _showDamageToggle;
  engine::Ref<engine::GameObject> _exitObject;
  engine::Ref<BattleInfoWindow> _battleInfoWindow;
  engine::Ref<AutoZhaomuWindow> _autoZhaomuWindow;
  engine::Ref<AutoSellWindow> _autoSellWindow;
  SettingSwitches _switches;
  bool _isBattle = false;
  bool _needSave = false;
};
