#include "ui/battle/BattleWindow.h"

void BattleWindow::Init() {
  Hide();
}

void BattleWindow::Show() {
  SetVisible(true);
}

void BattleWindow::Hide() {
  SetVisible(false);
}
