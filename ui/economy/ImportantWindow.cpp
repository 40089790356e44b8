#include "ui/economy/ImportantWindow.h"

void ImportantWindow::Init() {
  Hide();
}

void ImportantWindow::Show() {
  SetVisible(true);
}

void ImportantWindow::Hide() {
  SetVisible(false);
}
