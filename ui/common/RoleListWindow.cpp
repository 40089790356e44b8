#include "ui/common/RoleListWindow.h"

void RoleListWindow::Init() {
  Hide();
}

void RoleListWindow::Show(std::vector<std::shared_ptr<Role>>, RoleListAction) {
  SetVisible(true);
}

void RoleListWindow::Hide() {
  SetVisible(false);
}
