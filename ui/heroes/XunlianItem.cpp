/*
 * Draws one troop by id and remembers that id, so a click can announce it as an event without the
 * cell knowing who listens.
 */
#include "ui/heroes/XunlianItem.h"

#include <string>

#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"

void XunlianItem::Init() {
  _roleId = 0;
  _content = FindChild("Content");
  _roleImage = FindChild<engine::Image>("Content/RoleImage");
  _atkTypeUI = FindChild<AtkTypeUI>("Content/AtkType");
  _genderTypeUI = FindChild<GenderTypeUI>("Content/GenderType");
  _name = FindChild<engine::Text>("Content/RoleName/Text");
  _buildName = FindChild<engine::Text>("Content/Name");
  if (_atkTypeUI) _atkTypeUI->Init();
  if (_genderTypeUI) _genderTypeUI->Init();
  BindButton("", [this] { Click(); });
}

void XunlianItem::Show(int roleId) {
  // Stored before the early return, so a cell emptied with 0 also forgets its former troop and its
  // click stays silent. The hidden content keeps its old texts and picture until the next troop is
  // shown.
  _roleId = roleId;
  if (_content) _content->SetActive(roleId > 0);
  if (roleId <= 0) return;
  const RoleManager& roles = RoleManager::Instance();
  if (_roleImage) {
    _roleImage->SetSprite(roles.RoleSprite(roleId));
    _roleImage->SetNativeSize();
  }
  if (_atkTypeUI) _atkTypeUI->Show(roles.AtkType(roleId));
  if (_genderTypeUI) _genderTypeUI->Show(roles.Gender(roleId));
  if (_name) _name->SetText(roles.RoleName(roleId));
  if (_buildName)
    _buildName->SetText("等级：Lv" + std::to_string(GameManager::Instance().BuduiLevel(roleId)));
}

void XunlianItem::Click() {
  // The id travels as a plain int, and the listener casts to exactly that type; sending another
  // integer type would make the click go unheard.
  if (_roleId != 0) EventManager::Instance().Emit(EventText::XunlianItemClick, _roleId);
}
