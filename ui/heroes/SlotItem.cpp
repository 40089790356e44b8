/*
 * Keeps the slot and index last given to Show and lets the button act on them, so a tap follows
 * what the row displays: a filled slot goes on to removal, an empty one to the gem list.
 */
#include "ui/heroes/SlotItem.h"

#include <memory>

#include "data/PassiveManager.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/heroes/DuanzaoWindow.h"

void SlotItem::Init() {
  _text = FindChild<engine::Text>("Text");
  _btnText = FindChild<engine::Text>("Btn/Text");
  BindButton("Btn", [this] { BtnClick(); });
}

void SlotItem::Show(const SlotData& slotData, int index) {
  _slotData = slotData;
  _index = index;
  const bool filled = _slotData.itemId != 0;
  if (_text) {
    _text->SetText(!filled             ? "<孔槽>"
                   : _slotData.passive ? PassiveManager::Instance().PassiveText(*_slotData.passive)
                                       : "");
  }
  if (_btnText) _btnText->SetText(filled ? "摘除" : "选择");
  SetVisible(true);
}

void SlotItem::BtnClick() {
  if (!_duanzaoWindow) return;
  if (_slotData.itemId != 0) return _duanzaoWindow->ZaichuWindowShow(_index);
  // The pick arrives later, so the callback carries its own copies of the window and index and
  // still targets this slot if the row has since been shown for another; a null gem or a vanished
  // window ends it without effect.
  WindowManager::Instance().ItemList(GameManager::Instance().GetItems(ItemType::宝石),
                                     [window = _duanzaoWindow, index = _index](std::shared_ptr<Item> gem) {
                                       if (window && gem) window->XiangqianWindowShow(gem->itemId, index);
                                     });
}
