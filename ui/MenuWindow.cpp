#include "ui/MenuWindow.h"

void MenuWindow::Init() {
  Hide();
}

void MenuWindow::Show() {
  SetVisible(true);
}

void MenuWindow::Hide() {
  SetVisible(false);
}
