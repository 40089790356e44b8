/*
 * Binds option toggles and buttons once in Init, then runs each opening as a Show followed by
 * Close or ExitBattle. Show records whether a battle is behind the window, and Close relies on
 * that to resume what Show paused. Taps write their option through SettingSwitches and set a
 * shared flag, which Close reads to decide on saving.
 */
#include "ui/economy/SettingWindow.h"

#include "battle/loop/Battle.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"
#include "ui/startup/Main.h"

namespace {

// Null when no Main exists, so callers test the result before using it; it is looked up on each
// call rather than kept.
engine::Ref<Battle> CurrentBattle() {
  engine::Ref<Main> main = Main::Existing();
  return main ? main->Battle() : nullptr;
}

}  // namespace

void SettingWindow::Init() {
  _cancelTrueBattleToggle = FindChild<engine::Toggle>("Content/Content/CancelTrueBattle");
  _autoLevelUpToggle = FindChild<engine::Toggle>("Content/Content/AutoLevelUp");
  _autoZhaomuToggle = FindChild<engine::Toggle>("Content/Content/AutoZhaomu");
  _showHpToggle = FindChild<engine::Toggle>("Content/Content/ShowHp");
  _showSkillToggle = FindChild<engine::Toggle>("Content/Content/ShowSkill");
  _showDamageToggle = FindChild<engine::Toggle>("Content/Content/ShowDamage");
  // Runs after the switch has written its option and only raises the flag, so three taps in one
  // opening still lead to a single save in Close.
  auto changed = [this] { NeedSave(); };
  _switches.Add(_cancelTrueBattleToggle, &Setting::cancelTrueBattle, changed);
  _switches.Add(_autoLevelUpToggle, &Setting::autoLevelUp, changed);
  _switches.Add(_autoZhaomuToggle, &Setting::autoZhaomu, changed);
  _switches.Add(_showHpToggle, &Setting::showHp, changed);
  _switches.Add(_showSkillToggle, &Setting::showSkill, changed);
  _switches.Add(_showDamageToggle, &Setting::showDamage, changed);
  _exitObject = FindChild("Content/Exit");
  BindButton("Image", [this] { Close(); });
  BindButton("Content/Close", [this] { Close(); });
  BindButton("Content/AutoZhaomuSetting", [this] { AutoZhaomuSetting(); });
  BindButton("Content/AutoSell", [this] { AutoSell(); });
  BindButton("Content/Info", [this] { InfoBattle(); });
  BindButton("Content/Exit", [this] { ExitBattle(); });
  InitSubWindows();
  SetVisible(false);
}

void SettingWindow::InitSubWindows() {
  _battleInfoWindow = FindChild<BattleInfoWindow>("BattleInfoWindow");
  _autoZhaomuWindow = FindChild<AutoZhaomuWindow>("AutoZhaomuWindow");
  _autoSellWindow = FindChild<AutoSellWindow>("AutoSellWindow");
  // A sub-window that was not found stays null; its button then does nothing.
  if (_battleInfoWindow) {
    _battleInfoWindow->Init();
    AdoptMissingChildren(*_battleInfoWindow);
  }
  if (_autoZhaomuWindow) {
    _autoZhaomuWindow->Init();
    AdoptMissingChildren(*_autoZhaomuWindow);
  }
  if (_autoSellWindow) {
    _autoSellWindow->Init();
    AdoptMissingChildren(*_autoSellWindow);
  }
}

void SettingWindow::Show(bool isBattle) {
  // ExitBattle hides the window without clearing this flag, so a leftover true would make the next
  // Close save with nothing changed.
  _needSave = false;
  _isBattle = isBattle;
  _switches.ShowFromSetting();
  if (_exitObject) _exitObject->SetActive(isBattle);
  // Pauses under the same two conditions that Close checks before Continue, which keeps the two
  // calls paired.
  if (engine::Ref<Battle> battle = CurrentBattle(); battle && isBattle) battle->Pause();
  SetVisible(true);
}

// The switches took effect when tapped; here the battle goes on with them and the file gets them.
void SettingWindow::Close() {
  if (engine::Ref<Battle> battle = CurrentBattle(); battle && _isBattle) {
    battle->Continue();
    if (engine::Ref<BattleWindow> battleWindow = WindowManager::Instance().BattleWindow())
      battleWindow->RefreshSettingResult(true);
    if (_needSave) battle->RefreshAutoZhaomuNull();
  }
  // Outside the battle branch, so options changed with no battle running are saved too.
  if (_needSave) SaveGameOrTell();
  SetVisible(false);
}

// Leaving neither continues the battle nor saves: the battle's end does what is needed.
void SettingWindow::ExitBattle() {
  if (engine::Ref<Battle> battle = CurrentBattle()) battle->BattleExit();
  SetVisible(false);
}

void SettingWindow::InfoBattle() {
  if (_battleInfoWindow) _battleInfoWindow->Show(false);
}

void SettingWindow::AutoZhaomuSetting() {
  if (_autoZhaomuWindow) _autoZhaomuWindow->Show(engine::RefTo(this));
}

void SettingWindow::AutoSell() {
  if (_autoSellWindow) _autoSellWindow->Show();
}
