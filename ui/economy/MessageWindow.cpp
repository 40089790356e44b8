#include "ui/economy/MessageWindow.h"

void MessageWindow::Init() {
  Hide();
}

void MessageWindow::Show() {
  SetVisible(true);
}

void MessageWindow::Hide() {
  SetVisible(false);
}
