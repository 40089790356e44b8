#include "ui/economy/AutoZhaomuItem.h"

#include <string>

#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

void AutoZhaomuItem::Init() {
  _lv = FindChild<engine::Text>("Lv");
  _image = FindChild<engine::Image>("Image");
  _text = FindChild<engine::Text>("Name/Text");
  _checked = FindChild("Checked");
  BindButton("", [this] { Click(); });
}

void AutoZhaomuItem::Show(std::shared_ptr<Budui> budui) {
  _budui = std::move(budui);
  if (!_budui) return;
  const Budui& shown = *_budui;
  const RoleManager& roles = RoleManager::Instance();
  if (_image) {
    _image->SetSprite(roles.RoleSprite(shown.roleId));
    _image->SetNativeSize();
  }
  if (_text) _text->SetText(roles.RoleName(shown.roleId));
  if (_lv) _lv->SetText("Lv" + std::to_string(shown.lv));
  if (_checked) _checked->SetActive(shown.autoZhaomu);
  owner().SetActive(true);
}

void AutoZhaomuItem::Click() {
  if (_budui) EventManager::Instance().Emit(EventText::AutoZhaomuClick, _budui.get());
}
