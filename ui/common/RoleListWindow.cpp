/*
 * Fills a scrolling list with roles and passes the clicked one to the callback given to Show.
 * Cells report clicks through the RoleItemClick event, and the handler searches the cells for the
 * shared pointer that matches.
 */
#include "ui/common/RoleListWindow.h"

#include "foundation/EventText.h"

void RoleListWindow::Init() {
  _roleItemContent = FindChild("Content/ScrollView/Viewport/Content");
  _roleItems.SetParent(_roleItemContent);
  CheckTemplate(_roleItems.templatePath());
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  _clickListener.Listen(EventText::RoleItemClick, engine::RefTo(this), &RoleListWindow::RoleItemClick);
  Hide();
}

void RoleListWindow::Show(std::vector<std::shared_ptr<Role>> roles, RoleListAction action) {
  _action = std::move(action);
  _roleItems.Prepare(roles.size());
  for (size_t i = 0; i < roles.size() && i < _roleItems.size(); ++i) _roleItems[i]->Show(roles[i]);
  SetVisible(true);
}

void RoleListWindow::Hide() {
  SetVisible(false);
}

void RoleListWindow::RoleItemClick(std::string_view, const std::any& udata) {
  Role* const* picked = std::any_cast<Role*>(&udata);
  std::shared_ptr<Role> role;
  for (size_t i = 0; picked && *picked && i < _roleItems.size(); ++i) {
    if (_roleItems[i] && _roleItems[i]->role().get() == *picked) role = _roleItems[i]->role();
  }
  // Runs with null when no cell holds the clicked role, and the window closes either way.
  if (_action) _action(role);
  Hide();
}
