#include "ui/economy/GiftWindow.h"

void GiftWindow::Init() {
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  Hide();
}

void GiftWindow::Show(int) {
  SetVisible(true);
}

void GiftWindow::Hide() {
  SetVisible(false);
}
