#include "ui/common/ItemListWindow.h"

void ItemListWindow::Init() {
  Hide();
}

void ItemListWindow::Show(std::vector<std::shared_ptr<Item>>, ItemListAction) {
  SetVisible(true);
}

void ItemListWindow::Hide() {
  SetVisible(false);
}
