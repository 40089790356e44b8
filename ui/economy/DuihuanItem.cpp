#include "ui/economy/DuihuanItem.h"

#include <memory>

#include "data/DuihuanManager.h"
#include "data/ItemManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "ui/WindowManager.h"
#include "ui/economy/DuihuanCost.h"

void DuihuanItem::Init() {
  _content = FindChild("Content");
  _icon = FindChild<engine::Image>("Content/Image/Icon");
  _name = FindChild<engine::Text>("Content/Name");
  _desc = FindChild<engine::Text>("Content/Desc");
  BindButton("Content/Image", [this] { ItemClick(); });
  BindButton("Content/Btn", [this] { DuihuanItemClick(); });
}

void DuihuanItem::Show(int duihuanId) {
  _duihuanId = duihuanId;
  const DuihuanData* duihuan = DuihuanManager::Instance().GetDuihuanData(duihuanId);
  if (_content) _content->SetActive(duihuan != nullptr);
  if (!duihuan) return;
  const ItemManager& items = ItemManager::Instance();
  if (_icon) _icon->SetSprite(items.ItemIcon(duihuan->createId));
  if (_name) _name->SetText(items.ItemName(duihuan->createId));
  if (_desc) _desc->SetText(DuihuanCostText(*duihuan));
}

void DuihuanItem::ItemClick() {
  const int createId = DuihuanManager::Instance().CreateId(_duihuanId);
  std::unique_ptr<Item> item = ItemManager::Instance().CreateItem(createId, 1);
  if (item) WindowManager::Instance().ItemDialog(std::shared_ptr<Item>(std::move(item)), false);
}

void DuihuanItem::DuihuanItemClick() {
  if (_duihuanId > 0) EventManager::Instance().Emit(EventText::DuihuanItemClick, _duihuanId);
}
