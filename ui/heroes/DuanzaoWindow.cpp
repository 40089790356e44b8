#include "ui/heroes/DuanzaoWindow.h"

void DuanzaoWindow::Init() {
  Hide();
}

void DuanzaoWindow::Show() {
  SetVisible(true);
}

void DuanzaoWindow::Hide() {
  SetVisible(false);
}
