#include "ui/common/GetItemWindow.h"

void GetItemWindow::Init() {
  Hide();
}

void GetItemWindow::Show(std::vector<std::shared_ptr<Item>>, int) {
  SetVisible(true);
}

void GetItemWindow::ShowMg() {
  SetVisible(true);
}

void GetItemWindow::Hide() {
  SetVisible(false);
}
