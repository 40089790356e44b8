#include "ui/heroes/ZhenrongWindow.h"

void ZhenrongWindow::Init() {
  Hide();
}

void ZhenrongWindow::Show() {
  SetVisible(true);
}

void ZhenrongWindow::Hide() {
  SetVisible(false);
}
