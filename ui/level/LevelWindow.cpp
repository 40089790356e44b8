#include "ui/level/LevelWindow.h"

void LevelWindow::Init() {
  Hide();
}

void LevelWindow::Show(int, LevelItemType) {
  SetVisible(true);
}

void LevelWindow::Hide() {
  SetVisible(false);
}
