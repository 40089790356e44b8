#include "ui/common/ItemDialogWindow.h"

void ItemDialogWindow::Init() {
  Hide();
}

void ItemDialogWindow::Show(std::shared_ptr<Item>, bool) {
  SetVisible(true);
}

void ItemDialogWindow::Hide() {
  SetVisible(false);
}
