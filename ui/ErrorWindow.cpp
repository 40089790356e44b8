#include "ui/ErrorWindow.h"

void ErrorWindow::Init() {
  Hide();
}

void ErrorWindow::Show() {
  SetVisible(true);
}

void ErrorWindow::Hide() {
  SetVisible(false);
}
