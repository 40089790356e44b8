/*
 * Shows a role in a cell, or a blank cell without one, and reports a click as the event that
 * belongs to the cell's click type. Show stores the role and the type, and Refresh redraws from
 * the stored role, so it can be called again after the role has changed.
 */
#include "ui/common/XiakeItem.h"

#include <string>

#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

namespace {

template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
  if (part) part->owner().SetActive(shown);
}

}  // namespace

void XiakeItem::Init() {
  _role = nullptr;
  _atkTypeUI = FindChild<AtkTypeUI>("AtkType");
  _levelText = FindChild<engine::Text>("LevelText");
  _text = FindChild<engine::Text>("Name/Text");
  _image = FindChild<engine::Image>("Image");
  if (_atkTypeUI) _atkTypeUI->Init();
  BindButton("", [this] { XiakeItemClick(); });
  // _role was just cleared, so this hides the role's parts before the first Show.
  Refresh();
  SetVisible(false);
}

void XiakeItem::Show(std::shared_ptr<Role> role, XiakeItemClickType xiakeItemClickType) {
  _role = std::move(role);
  _xiakeItemClickType = xiakeItemClickType;
  Refresh();
  SetVisible(true);
}

void XiakeItem::Refresh() {
  const bool filled = static_cast<bool>(_role);
  SetShown(_atkTypeUI, filled);
  SetShown(_levelText, filled);
  SetShown(_text, filled);
  SetShown(_image, filled);
  if (!filled) return;
  const RoleManager& roles = RoleManager::Instance();
  if (_levelText) _levelText->SetText("Lv:" + std::to_string(_role->roleLevel));
  // A Player carries its own name; the cast gives null for other roles, which are named by id
  // through RoleManager.
  const auto* player = dynamic_cast<const Player*>(_role.get());
  if (_text) _text->SetText(player ? player->roleName : roles.RoleName(_role->roleId));
  if (_image) {
    _image->SetSprite(roles.RoleSprite(_role->roleId));
    _image->SetNativeSize();
  }
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(_role->roleId));
}

void XiakeItem::XiakeItemClick() {
  if (!_role) return;
  // Typed as Role* even when the object is a Player, so the three events carry the same payload
  // type.
  Role* payload = _role.get();
  switch (_xiakeItemClickType) {
    case XiakeItemClickType::XiakeWindow:
      return EventManager::Instance().Emit(EventText::XiakeWindowItemClick, payload);
    case XiakeItemClickType::EquipListWindow:
      return EventManager::Instance().Emit(EventText::EquipListWindowItemClick, payload);
    case XiakeItemClickType::ZhenrongWindow:
      return EventManager::Instance().Emit(EventText::ZhenrongWindowItemClick, payload);
  }
}
