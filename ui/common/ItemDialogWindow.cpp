#include "ui/common/ItemDialogWindow.h"

#include <algorithm>
#include <string>

#include "data/EnumNames.h"
#include "data/ItemManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

void ItemDialogWindow::Init() {
  _itemIcon = FindChild<engine::Image>("Content/ItemIcon/Icon");
  _lockIcon = FindChild("Content/LockIcon");
  _itemType = FindChild<engine::Text>("Content/ItemType");
  _itemName = FindChild<engine::Text>("Content/ItemName");
  _content = FindChild<engine::Text>("Content/Text");
  _lockText = FindChild<engine::Text>("Content/LockBtn/Text");
  _sellBtn = FindChild("Content/SellBtn");
  _lockBtn = FindChild("Content/LockBtn");
  _heloBtn = FindChild("Content/Icon");
  _contentRect = FindChild<engine::RectTransform>("Content");
  _textRect = FindChild<engine::RectTransform>("Content/Text");
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/SellBtn", [this] { SellBtn(); });
  BindButton("Content/LockBtn", [this] { LockBtn(); });
  BindButton("Content/Icon", [this] { HelpBtn(); });
  Hide();
}

void ItemDialogWindow::Show(std::shared_ptr<Item> item, bool ableSell) {
  _item = std::move(item);
  if (!_item) return;
  const ItemManager& items = ItemManager::Instance();
  if (_itemIcon) _itemIcon->SetSprite(items.ItemIcon(_item->itemId));
  if (_itemType) _itemType->SetText(std::string(EnumName(items.GetItemType(_item->itemId))));
  if (_itemName) _itemName->SetText(items.ItemNameWithColor(*_item));
  if (_content) _content->SetText(items.ItemContent(*_item));
  if (_textRect) _textRect->SetWidth(TextWidth);
  const float height = std::max(_content ? _content->preferredHeight() : 0.0f, MinTextHeight);
  if (_textRect) _textRect->SetSize({TextWidth, height});
  if (_contentRect) _contentRect->SetSize({PanelWidth, height + PanelExtraHeight});
  ShowLock();
  if (_lockBtn) _lockBtn->SetActive(ableSell);
  if (_sellBtn) _sellBtn->SetActive(ableSell);
  if (_heloBtn) _heloBtn->SetActive(_item->itemType == ItemType::装备);
  SetVisible(true);
}

void ItemDialogWindow::Hide() {
  SetVisible(false);
}

void ItemDialogWindow::ShowLock() {
  if (_lockIcon) _lockIcon->SetActive(_item->isLocked);
  if (_lockText) _lockText->SetText(_item->isLocked ? "解锁" : "锁定");
}

// The entry leaves the bag before it is paid for: an entry that is no longer there (already sold,
// used up) pays nothing.
void ItemDialogWindow::SellBtn() {
  if (!_item) return;
  WindowManager& windows = WindowManager::Instance();
  if (_item->isLocked) return windows.Prompt("物品锁定，无法出售");
  GameManager& game = GameManager::Instance();
  if (!game.RemoveItem(_item.get())) {
    Hide();
    return windows.Error("物品已不在背包中");
  }
  const int price = ItemManager::SellPrice(*_item);
  game.AddJinqian(price);
  windows.Prompt("出售成功，金钱 + " + std::to_string(price));
  Hide();
  EventManager::Instance().Emit(EventText::RefreshItem);
  windows.MainRefresh();
  SaveGameOrTell();
}

void ItemDialogWindow::LockBtn() {
  if (!_item) return;
  _item->isLocked = !_item->isLocked;
  ShowLock();
  EventManager::Instance().Emit(EventText::RefreshItem);
  SaveGameOrTell();
}

void ItemDialogWindow::HelpBtn() {
  WindowManager::Instance().ItemHelpShow();
}
