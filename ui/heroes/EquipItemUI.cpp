/*
 * Shows one gear slot and reports taps on it. Init fixes which slot this is and must run before
 * Show, which builds the empty label from that type. ItemShow emits the slot type, not the piece,
 * so the listener must unpack exactly a SwithchEquipType.
 */
#include "ui/heroes/EquipItemUI.h"

#include <string>

#include "data/ColorManager.h"
#include "data/EnumNames.h"
#include "data/ItemManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

void EquipItemUI::Init(SwithchEquipType swithchEquipType) {
  _swithchEquipType = swithchEquipType;
  _equipItem = nullptr;
  _itemIcon = FindChild("ItemIcon");
  _icon = FindChild<engine::Image>("ItemIcon/Icon");
  _itemName = FindChild<engine::Text>("ItemName");
  _lock = FindChild("Lock");
  BindButton("", [this] { ItemShow(); });
}

void EquipItemUI::Show(std::shared_ptr<EquipItem> equipItem) {
  _equipItem = std::move(equipItem);
  const bool worn = static_cast<bool>(_equipItem);
  if (_itemIcon) _itemIcon->SetActive(worn);
  if (_lock) _lock->SetActive(worn && _equipItem->isLocked);
  if (!_itemName) return;
  if (!worn) {
    _itemName->SetText(std::string(EnumName(ItemManager::SwitchEquipTypeToEquipType(_swithchEquipType))) +
                       ": 无");
    // The slot is redrawn for one role after another, so black has to replace the level colour a
    // previous piece may have left.
    _itemName->SetColor({0, 0, 0, 1});
    return;
  }
  const ItemManager& items = ItemManager::Instance();
  if (_icon) _icon->SetSprite(items.ItemIcon(_equipItem->itemId));
  _itemName->SetText(items.ItemNameWithColor(*_equipItem));
  _itemName->SetColor(ColorManager::Instance().LevelColor(_equipItem->itemLevel));
}

void EquipItemUI::ItemShow() {
  EventManager::Instance().Emit(EventText::SwithchEquip, _swithchEquipType);
}
