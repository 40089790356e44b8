#include "ui/level/JoinXiakeItem.h"

#include "data/RoleManager.h"

void JoinXiakeItem::Init() {
  _roleTypeText = FindChild<engine::Text>("RoleType/Text");
  _roleImage = FindChild<engine::Image>("RoleImage");
  _roleName = FindChild<engine::Text>("RoleName/Text");
}

void JoinXiakeItem::Show(const JoinData& joinData) {
  const RoleManager& roles = RoleManager::Instance();
  if (_roleTypeText) _roleTypeText->SetText(joinData.roleType == RoleType::侠客 ? "侠\n客" : "部\n队");
  if (_roleImage) {
    _roleImage->SetSprite(roles.RoleSprite(joinData.roleId));
    _roleImage->SetNativeSize();
  }
  if (_roleName) _roleName->SetText(roles.RoleName(joinData.roleId) + "加入");
  SetVisible(true);
}
