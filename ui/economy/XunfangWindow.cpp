#include "ui/economy/XunfangWindow.h"

void XunfangWindow::Init() {
  Hide();
}

void XunfangWindow::Show() {
  SetVisible(true);
}

void XunfangWindow::Hide() {
  SetVisible(false);
}
