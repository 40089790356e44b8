#include "ui/heroes/XunlianWindow.h"

void XunlianWindow::Init() {
  Hide();
}

void XunlianWindow::Show() {
  SetVisible(true);
}

void XunlianWindow::Hide() {
  SetVisible(false);
}
