#include "ui/economy/SettingWindow.h"

void SettingWindow::Init() {
  Hide();
}

void SettingWindow::Show(bool) {
  SetVisible(true);
}

void SettingWindow::Hide() {
  SetVisible(false);
}
