#include "ui/heroes/EquipListWindow.h"

void EquipListWindow::Init() {
  Hide();
}

void EquipListWindow::Show() {
  SetVisible(true);
}

void EquipListWindow::Hide() {
  SetVisible(false);
}
