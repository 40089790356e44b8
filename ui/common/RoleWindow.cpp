#include "ui/common/RoleWindow.h"

void RoleWindow::Init() {
  Hide();
}

void RoleWindow::Show(int) {
  SetVisible(true);
}

void RoleWindow::Show(const LevelItemData&) {
  SetVisible(true);
}

void RoleWindow::Hide() {
  SetVisible(false);
}
