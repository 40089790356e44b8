#include "ui/heroes/EquipWindow.h"

void EquipWindow::Init() {
  Hide();
}

void EquipWindow::Show(std::shared_ptr<Role>) {
  SetVisible(true);
}

void EquipWindow::Hide() {
  SetVisible(false);
}
