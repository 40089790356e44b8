#include "ui/level/JoinXiakeWindow.h"

void JoinXiakeWindow::Init() {
  Hide();
}

void JoinXiakeWindow::Show(std::vector<JoinData>) {
  SetVisible(true);
}

void JoinXiakeWindow::Hide() {
  SetVisible(false);
}
