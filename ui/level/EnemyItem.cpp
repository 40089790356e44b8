#include "ui/level/EnemyItem.h"

#include "data/RoleManager.h"
#include "ui/WindowManager.h"

void EnemyItem::Init() {
  _image = FindChild<engine::Image>("RoleImage");
  _boss = FindChild("Boss");
  BindButton("", [this] { Click(); });
}

void EnemyItem::Show(const LevelItemData& levelItemData) {
  _levelItemData = levelItemData;
  if (_image) {
    _image->SetSprite(RoleManager::Instance().RoleSprite(levelItemData.RoleId));
    _image->SetNativeSize();
  }
  if (_boss) _boss->SetActive(levelItemData.IsBoss);
  SetVisible(true);
}

void EnemyItem::Click() {
  WindowManager::Instance().RoleWindowShow(_levelItemData);
}
