#include "ui/economy/ItemWindow.h"

void ItemWindow::Init() {
  Hide();
}

void ItemWindow::Show() {
  SetVisible(true);
}

void ItemWindow::Hide() {
  SetVisible(false);
}
