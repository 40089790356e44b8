/*
 * Shows a role's portrait and name and announces a click with the bare role pointer.
 */
#include "ui/common/RoleItem.h"

#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

void RoleItem::Init() {
  _image = FindChild<engine::Image>("Image");
  _name = FindChild<engine::Text>("Name/Text");
  BindButton("", [this] { Click(); });
}

void RoleItem::Show(std::shared_ptr<Role> role) {
  _role = std::move(role);
  const RoleManager& roles = RoleManager::Instance();
  // Without a role the lookups get id 0, and a click emits a null pointer, which RoleListWindow
  // passes on as a null role.
  const int roleId = _role ? _role->roleId : 0;
  if (_image) {
    _image->SetSprite(roles.RoleSprite(roleId));
    _image->SetNativeSize();
  }
  if (_name) _name->SetText(roles.RoleName(roleId));
  SetVisible(true);
}

void RoleItem::Click() {
  EventManager::Instance().Emit(EventText::RoleItemClick, _role.get());
}
