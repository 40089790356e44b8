// DuanzaoWindow: merging gems.
#include <climits>
#include <cstdint>
#include <string>

#include "data/GemstoneItemData.h"
#include "data/ItemManager.h"
#include "foundation/Param.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"
#include "ui/heroes/DuanzaoWindow.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

WindowManager& Windows() {
  return WindowManager::Instance();
}

// Gives null for no selection, for an id without a row and for an item that is not a gem, so
// callers handle all three with one test.
const GemstoneItemData* GemRow(const Item* item) {
  return item ? dynamic_cast<const GemstoneItemData*>(ItemManager::Instance().GetItemData(item->itemId))
              : nullptr;
}

}  // namespace

void DuanzaoWindow::HechengDialogShow() {
  if (!_currentItem) return;
  // The count belongs to one opening of the dialog; a newly tapped gem starts again at 1.
  _hechengCount = 1;
  RefreshItemDialog();
  RefreshHechengText();
}

void DuanzaoWindow::RefreshHechengText() {
  const GemstoneItemData* gem = GemRow(_currentItem.get());
  if (!gem) return Windows().Prompt("选中物品异常");
  if (_dialogs.hechengText)
    _dialogs.hechengText->SetText(DuanzaoManager::Instance().HechengContent(gem->ItemId, _hechengCount));
  if (_dialogs.countText) _dialogs.countText->SetText(std::to_string(_hechengCount));
  // A gem without a next level still shows its text, but has neither the counter nor the merge
  // button.
  SetShown(_dialogs.count, gem->UpgradeItemId > 0);
  SetShown(_dialogs.hechengBtn, gem->UpgradeItemId > 0);
  SetShown(_dialogs.hecheng, true);
}

void DuanzaoWindow::HechengAddBtnClick() {
  // Stops at INT_MAX, since signed overflow is undefined. What the player can afford is not tested
  // here but in HechengClick.
  if (_hechengCount < INT_MAX) ++_hechengCount;
  RefreshHechengText();
}

void DuanzaoWindow::HechengJianBtnClick() {
  // Keeps the count at 1 or more, so a merge of zero or fewer cannot be asked for.
  _hechengCount = std::max(_hechengCount - 1, 1);
  RefreshHechengText();
}

// What the count asks for is reckoned in 64 bits, so no count can wrap into a small price.
void DuanzaoWindow::HechengClick() {
  const GemstoneItemData* gem = GemRow(_currentItem.get());
  if (!gem) return Windows().Prompt("数据异常");
  if (gem->UpgradeItemId <= 0) return Windows().Prompt("宝石到达最高等级，无法再进行合成。");
  GameManager& game = GameManager::Instance();
  const ItemManager& items = ItemManager::Instance();
  const int64_t count = _hechengCount;
  if (game.ItemCount(gem->ItemId) < Param::HechengCount * count)
    return Windows().Prompt(items.ItemName(gem->ItemId) + "数量不足");
  const DuanzaoData* row = DuanzaoManager::Instance().HechengData(gem->GemstoneLevel);
  if (!row) return Windows().Prompt("数据异常");
  // Each merge takes one unit of the row's material, so the count itself is the amount needed.
  if (game.ItemCount(row->ItemId) < count) return Windows().Prompt(items.ItemName(row->ItemId) + "数量不足");
  // The cast widens before multiplying: a price of 3,000,000 with a count of 1,000 makes
  // 3,000,000,000, more than a 32-bit int holds.
  if (game.Jinqian() < static_cast<int64_t>(row->Yuanbao) * count) return Windows().Prompt("金钱数量不足");
  // Every test has passed by now. Nothing is deducted here, because the call takes the costs
  // itself.
  game.Hecheng(gem->ItemId, _hechengCount);
  Windows().Prompt("合成成功 " + items.ItemName(gem->UpgradeItemId) + " x " + std::to_string(_hechengCount));
  Windows().MainRefresh();
  RefreshItems();
  // The merge may have used up the gem on show, so its panel and dialog are closed instead of
  // redrawn.
  SetShown(_itemDialog.box, false);
  SetShown(_dialogs.hecheng, false);
  SaveGameOrTell();
}
