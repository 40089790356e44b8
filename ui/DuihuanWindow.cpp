#include "ui/DuihuanWindow.h"

void DuihuanWindow::Init() {
  Hide();
}

void DuihuanWindow::Show(DuihuanType) {
  SetVisible(true);
}

void DuihuanWindow::Hide() {
  SetVisible(false);
}
