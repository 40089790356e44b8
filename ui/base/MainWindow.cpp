#include "ui/base/MainWindow.h"

void MainWindow::Init() {
  Hide();
}

void MainWindow::Show() {
  SetVisible(true);
}

// Nothing on the screen to fill yet.
void MainWindow::Refresh() {}

void MainWindow::Hide() {
  SetVisible(false);
}
