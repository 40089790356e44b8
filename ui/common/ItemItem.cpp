/*
 * Fills one grid cell from an item and turns a click on it into a window or an event. Show stores
 * the item and the click type together and ItemShow reads both later, so a click acts on whatever
 * was shown last. Init has to run first, since it finds the parts and binds the button.
 */
#include "ui/common/ItemItem.h"

#include <string>

#include "data/EquipItem.h"
#include "data/ItemManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "ui/WindowManager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ItemItem::Init() {
  _itemIcon = FindChild("ItemIcon");
  _icon = FindChild<engine::Image>("ItemIcon/Icon");
  _itemName = FindChild<engine::Text>("ItemName");
  _lock = FindChild("Lock");
  BindButton("", [this] { ItemShow(); });
}

void ItemItem::Show(std::shared_ptr<Item> item, ItemClickType itemClickType) {
  _item = std::move(item);
  _itemClickType = itemClickType;
  const bool filled = static_cast<bool>(_item);
  SetShown(_itemIcon, filled);
  if (_itemName) _itemName->owner().SetActive(filled);
  SetShown(_lock, filled && _item->isLocked);
  if (!filled) return;
  const ItemManager& items = ItemManager::Instance();
  if (_icon) _icon->SetSprite(items.ItemIcon(_item->itemId));
  std::string name = items.ItemNameWithColor(*_item);
  // Equipment gets no count, and a stack of one keeps the bare name; a stack of 3 appends " x 3".
  if (!dynamic_cast<const EquipItem*>(_item.get()) && _item->itemCount > 1)
    name += " x " + std::to_string(_item->itemCount);
  if (_itemName) _itemName->SetText(name);
}

void ItemItem::ItemShow() {
  if (!_item) return;
  // The payload is a plain Item* because ItemListWindow reads it back with any_cast<Item*>, which
  // matches the exact type only; a const pointer or a shared_ptr would be read as nothing picked.
  Item* payload = _item.get();
  switch (_itemClickType) {
    case ItemClickType::ItemWindow:
    case ItemClickType::WinWindow:
      return WindowManager::Instance().ItemDialog(_item, true);
    case ItemClickType::ItemListWindow:
      return EventManager::Instance().Emit(EventText::ItemListWindowItemClick, payload);
    case ItemClickType::EquipWindow:
      return EventManager::Instance().Emit(EventText::EquipWindowItemClick, payload);
    case ItemClickType::DuanzaoWindow:
      return EventManager::Instance().Emit(EventText::DuanzaoWindowItemClick, payload);
    case ItemClickType::None:
      return;
  }
}
