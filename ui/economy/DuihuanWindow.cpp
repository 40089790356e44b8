#include "ui/economy/DuihuanWindow.h"

void DuihuanWindow::Init() {
  Hide();
}

void DuihuanWindow::Show(DuihuanType) {
  SetVisible(true);
}

void DuihuanWindow::Hide() {
  SetVisible(false);
}
