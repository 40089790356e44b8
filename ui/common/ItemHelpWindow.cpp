#include "ui/common/ItemHelpWindow.h"

void ItemHelpWindow::Init() {
  Hide();
}

void ItemHelpWindow::Show() {
  SetVisible(true);
}

void ItemHelpWindow::Hide() {
  SetVisible(false);
}
