#include "ui/battle/BuduiItem.h"

#include <any>
#include <string>

#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"

void BuduiItem::Init() {
  _jinqianText = FindChild<engine::Text>("Jinqian/Text");
  _nameText = FindChild<engine::Text>("Name/Text");
  _roleImage = FindChild<engine::Image>("RoleImage");
  _jinqian = FindChild("Jinqian");
  _name = FindChild("Name");
  BindButton("", [this] { BuildClick(); });
}

Budui* BuduiItem::Record() const {
  Save* save = GameManager::Instance().Save();
  return save && _budui < save->buduis.size() ? save->buduis[_budui].get() : nullptr;
}

void BuduiItem::Show(size_t index) {
  _budui = index;
  const Budui* budui = Record();
  if (!budui) return Hide();
  const RoleManager& roles = RoleManager::Instance();
  if (_jinqian) _jinqian->SetActive(true);
  if (_name) _name->SetActive(true);
  if (_jinqianText) {
    _jinqianText->SetText(std::to_string(
        roles.ZhaomuJinqian(budui->roleId, GameManager::Instance().BuduiLevel(budui->roleId))));
  }
  if (_nameText) _nameText->SetText(roles.RoleName(budui->roleId));
  if (_roleImage) {
    _roleImage->owner().SetActive(true);
    _roleImage->SetSprite(roles.RoleSprite(budui->roleId));
    _roleImage->SetNativeSize();
  }
  owner().SetActive(true);
}

void BuduiItem::Hide() {
  owner().SetActive(false);
}

void BuduiItem::BuildClick() {
  if (Budui* budui = Record()) EventManager::Instance().Emit(EventText::CreateBudui, std::any(budui));
}
