#include "ui/level/JianghuWindow.h"

void JianghuWindow::Init() {
  Hide();
}

void JianghuWindow::Show() {
  SetVisible(true);
}

void JianghuWindow::Hide() {
  SetVisible(false);
}
