/*
 * Shows a confirmation whose data stays in the forging window: Show reads the current piece and
 * the chosen gem from there, and the button hands the work back to it.
 */
#include "ui/heroes/XiangqianWindow.h"

#include "data/ItemManager.h"
#include "foundation/UnityUtils.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "ui/heroes/DuanzaoWindow.h"

void XiangqianWindow::Init(engine::Ref<DuanzaoWindow> duanzaoWindow) {
  _duanzaoWindow = duanzaoWindow;
  _equipName = FindChild<engine::Text>("Content/EquipName");
  _text = FindChild<engine::Text>("Content/Text/Text");
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Btn(); });
  Hide();
}

void XiangqianWindow::Show() {
  // The forging window must have its piece and gem set before this call. Without a piece the
  // dialog is not opened.
  if (!_duanzaoWindow || !_duanzaoWindow->CurrentItem()) return;
  const ItemManager& items = ItemManager::Instance();
  const int gemId = _duanzaoWindow->GemstoneItemId();
  // The price depends on the gem's level alone, not on the piece; it is shown beside the money
  // held.
  const int price = DuanzaoManager::Instance().XiangqianYuanbao(items.GetGemstoneLevel(gemId));
  if (_equipName) _equipName->SetText(items.ItemNameWithColor(*_duanzaoWindow->CurrentItem()));
  if (_text) {
    _text->SetText("使用宝石：" + items.ItemNameWithColor(gemId) + "\n" + "金钱：" +
                   UnityUtils::CountShow(GameManager::Instance().Jinqian(), price));
  }
  SetVisible(true);
}

void XiangqianWindow::Hide() {
  SetVisible(false);
}

void XiangqianWindow::Btn() {
  if (_duanzaoWindow) _duanzaoWindow->Xiangqian();
}
