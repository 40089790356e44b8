#include "ui/heroes/XiakeWindow.h"

void XiakeWindow::Init() {
  Hide();
}

void XiakeWindow::Show() {
  SetVisible(true);
}

void XiakeWindow::Hide() {
  SetVisible(false);
}
