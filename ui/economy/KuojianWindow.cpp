#include "ui/economy/KuojianWindow.h"

void KuojianWindow::Init() {
  Hide();
}

void KuojianWindow::Show() {
  SetVisible(true);
}

void KuojianWindow::Hide() {
  SetVisible(false);
}
