#include "ui/heroes/ZaichuWindow.h"

#include "data/EquipItem.h"
#include "data/ItemManager.h"
#include "foundation/UnityUtils.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "ui/heroes/DuanzaoWindow.h"

void ZaichuWindow::Init(engine::Ref<DuanzaoWindow> duanzaoWindow) {
  _duanzaoWindow = duanzaoWindow;
  _equipName = FindChild<engine::Text>("Content/EquipName");
  _text = FindChild<engine::Text>("Content/Text/Text");
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Btn(); });
  BindButton("Content/AdBtn", [this] { AdBtn(); });
  Hide();
}

void ZaichuWindow::Show() {
  if (!_duanzaoWindow) return;
  const auto* piece = dynamic_cast<const EquipItem*>(_duanzaoWindow->CurrentItem().get());
  const int index = _duanzaoWindow->SlotIndex();
  if (!piece || index < 0 || index >= static_cast<int>(piece->slotDatas.size())) return;
  const ItemManager& items = ItemManager::Instance();
  const GameManager& game = GameManager::Instance();
  const int gemId = piece->slotDatas[static_cast<size_t>(index)].itemId;
  const int gemLevel = items.GetGemstoneLevel(gemId);
  const int tool = ItemManager::ZaichuItemId(gemLevel);
  if (_equipName) _equipName->SetText(items.ItemNameWithColor(*piece));
  if (_text) {
    _text->SetText("摘取宝石：" + items.ItemNameWithColor(gemId) + "\n" + items.ItemName(tool) + "：" +
                   UnityUtils::CountShow(game.ItemCount(tool), 1) + "\n" + "金钱：" +
                   UnityUtils::CountShow(game.Jinqian(), DuanzaoManager::Instance().ZaichuYuanbao(gemLevel)));
  }
  SetVisible(true);
}

void ZaichuWindow::Hide() {
  SetVisible(false);
}

void ZaichuWindow::Btn() {
  if (_duanzaoWindow) _duanzaoWindow->Zaichu();
}

void ZaichuWindow::AdBtn() {
  if (_duanzaoWindow) _duanzaoWindow->Zaichu2();
}
