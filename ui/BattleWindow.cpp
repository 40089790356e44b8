#include "ui/BattleWindow.h"

void BattleWindow::Init() {
  Hide();
}

void BattleWindow::Show() {
  SetVisible(true);
}

void BattleWindow::Hide() {
  SetVisible(false);
}

void BattleWindow::RefreshSettingResult(bool) {}
