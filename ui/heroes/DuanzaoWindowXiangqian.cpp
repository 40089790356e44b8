// DuanzaoWindow: socketing gems and removing them.
#include <algorithm>
#include <string>

#include "data/ItemManager.h"
#include "data/PassiveManager.h"
#include "engine/RectTransform.h"
#include "foundation/TimerMgr.h"
#include "foundation/ToponManager.h"
#include "foundation/UnityUtils.h"
#include "player/DuanzaoManager.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"
#include "ui/heroes/DuanzaoWindow.h"

namespace {

constexpr float kXiangqianDialogWidth = 350;
constexpr float kRowHeight = 60;
constexpr float kRowsExtra = 70;
constexpr float kMinXiangqianHeight = 450;

WindowManager& Windows() {
  return WindowManager::Instance();
}

// Index -1 stands for no socket chosen. The lower bound also protects the casts to size_t that
// callers make after this test.
bool HasSocket(const EquipItem& piece, int slotIndex) {
  return slotIndex >= 0 && slotIndex < static_cast<int>(piece.slotDatas.size());
}

// Whether the piece is still the player's, in the bag or worn.
bool IsOwned(const EquipItem* piece) {
  // Pieces are compared by address, so another piece with the same item id does not count as this
  // one.
  const GameManager& game = GameManager::Instance();
  for (const std::shared_ptr<EquipItem>& worn : game.HeroEquipItems()) {
    if (worn.get() == piece) return true;
  }
  for (const std::shared_ptr<Item>& item : game.GetItems(ItemType::装备)) {
    if (item.get() == piece) return true;
  }
  return false;
}

}  // namespace

void DuanzaoWindow::XiangqianDialogShow() {
  if (!CurrentPiece()) return;
  // No socket or gem is chosen after opening. Until a row sets them, Xiangqian and both removals
  // stop at the socket test.
  _slotIndex = -1;
  _gemstoneItemId = 0;
  RefreshItemDialog();
  RefreshXiangqian();
}

void DuanzaoWindow::RefreshXiangqian() {
  const EquipItem* piece = CurrentPiece();
  if (!piece) return;
  const size_t sockets = piece->slotDatas.size();
  _slotItems.Prepare(sockets);
  // Every cell gets its window before Show fills the rows.
  for (size_t i = 0; i < _slotItems.size(); ++i) _slotItems[i]->SetWindow(engine::RefTo(this));
  for (size_t i = 0; i < sockets && i < _slotItems.size(); ++i)
    _slotItems[i]->Show(piece->slotDatas[i], static_cast<int>(i));
  if (_dialogs.slotContent) _dialogs.slotContent->SetActive(sockets > 0);
  if (_dialogs.xiangqianText) {
    _dialogs.xiangqianText->SetText("当前装备没有可以镶嵌宝石的孔槽");
    // The text is set each time but visible only for a piece without sockets, when the row
    // container is hidden instead.
    _dialogs.xiangqianText->owner().SetActive(sockets == 0);
  }
  if (!_dialogs.xiangqian) return;
  // The height grows by row above a minimum: 6 sockets need 60 * 6 + 70 = 430 and get 450, while 7
  // need 490 and get it.
  const float height = std::max(kRowHeight * static_cast<float>(sockets) + kRowsExtra, kMinXiangqianHeight);
  if (engine::RectTransform* rect = _dialogs.xiangqian->rectTransform())
    rect->SetSize({kXiangqianDialogWidth, height});
  _dialogs.xiangqian->SetActive(true);
}

void DuanzaoWindow::XiangqianWindowShow(int itemId, int slotIndex) {
  // Gem and socket are stored before the window opens; Xiangqian later reads them from here, as it
  // takes no arguments.
  _gemstoneItemId = itemId;
  _slotIndex = slotIndex;
  if (_xiangqianWindow) _xiangqianWindow->Show();
}

void DuanzaoWindow::ZaichuWindowShow(int index) {
  _slotIndex = index;
  if (_zaichuWindow) _zaichuWindow->Show();
}

void DuanzaoWindow::Xiangqian() {
  EquipItem* piece = CurrentPiece();
  if (!piece) return;
  // The socket is tested before the costs, since game.Xiangqian is given this index.
  if (!HasSocket(*piece, _slotIndex)) return Windows().Prompt("请选择孔槽");
  GameManager& game = GameManager::Instance();
  const ItemManager& items = ItemManager::Instance();
  const int gemId = _gemstoneItemId;
  if (game.ItemCount(gemId) <= 0) return Windows().Prompt(items.ItemName(gemId) + "数量不足");
  // The price depends on the gem's level, not on the piece.
  const int price = DuanzaoManager::Instance().XiangqianYuanbao(items.GetGemstoneLevel(gemId));
  if (game.Jinqian() < price) return Windows().Prompt("金钱数量不足");
  // The gem goes in before it is paid for, which works because both costs were tested above. The
  // returned passive only feeds the toast; without one the toast is shorter and the costs are the
  // same.
  const std::optional<Passive> passive = game.Xiangqian(*piece, gemId, _slotIndex);
  Windows().Prompt("镶嵌成功 " +
                   (passive ? PassiveManager::Instance().PassiveText(*passive) : std::string()));
  game.AddItem(gemId, -1);
  game.AddJinqian(-static_cast<int64_t>(price));
  if (_xiangqianWindow) _xiangqianWindow->Hide();
  AfterGemChange(*piece);
}

// Tests the socket, then its gem, then the tool, then the money, and shows a toast for the first
// that fails. It changes nothing, so Zhaichu2 can repeat it after the wait.
bool DuanzaoWindow::AbleZaichu(const EquipItem& piece, int slotIndex) const {
  if (!HasSocket(piece, slotIndex)) {
    Windows().Prompt("请选择孔槽");
    return false;
  }
  const int gemId = piece.slotDatas[static_cast<size_t>(slotIndex)].itemId;
  if (gemId <= 0) {
    Windows().Prompt("没有可摘除的宝石");
    return false;
  }
  const ItemManager& items = ItemManager::Instance();
  const GameManager& game = GameManager::Instance();
  const int gemLevel = items.GetGemstoneLevel(gemId);
  // The tool is chosen by the gem's level, so holding the tool for another level may not help.
  const int tool = ItemManager::ZaichuItemId(gemLevel);
  if (game.ItemCount(tool) <= 0) {
    Windows().Prompt(items.ItemName(tool) + "数量不足");
    return false;
  }
  if (game.Jinqian() < DuanzaoManager::Instance().ZaichuYuanbao(gemLevel)) {
    Windows().Prompt("金钱数量不足");
    return false;
  }
  return true;
}

void DuanzaoWindow::Zaichu() {
  EquipItem* piece = CurrentPiece();
  if (!piece || !AbleZaichu(*piece, _slotIndex)) return;
  GameManager& game = GameManager::Instance();
  const ItemManager& items = ItemManager::Instance();
  // Read before the removal, which empties the socket; the id is still needed for the tool, the
  // price, the toast and the returned gem.
  const int gemId = piece->slotDatas[static_cast<size_t>(_slotIndex)].itemId;
  const int gemLevel = items.GetGemstoneLevel(gemId);
  game.Zaichu(*piece, _slotIndex);
  game.AddItem(ItemManager::ZaichuItemId(gemLevel), -1);
  game.AddJinqian(-static_cast<int64_t>(DuanzaoManager::Instance().ZaichuYuanbao(gemLevel)));
  // The removal is done and paid for by now. The roll decides only whether the gem goes back to
  // the bag or is lost.
  if (UnityUtils::IsInRate(50)) {
    Windows().Prompt("摘除成功，" + items.ItemName(gemId) + " <color=green>完好无损</color>");
    game.AddItem(gemId, 1);
  } else {
    Windows().Prompt("摘除成功，" + items.ItemName(gemId) + " <color=red>损坏</color>");
  }
  if (_zaichuWindow) _zaichuWindow->Hide();
  AfterGemChange(*piece);
}

// Nothing is paid before the reward; the removal then acts on the piece and socket chosen here.
void DuanzaoWindow::Zaichu2() {
  EquipItem* piece = CurrentPiece();
  if (!piece || !AbleZaichu(*piece, _slotIndex)) return;
  // The static cast is valid because CurrentPiece has just found this same object to be an
  // EquipItem. The shared pointer keeps the piece alive until the timer fires, even if the player
  // drops it.
  SafeRemoval removal{std::static_pointer_cast<EquipItem>(_currentItem), _slotIndex,
                      piece->slotDatas[static_cast<size_t>(_slotIndex)].itemId};
  // The removal is captured by value, so tapping another item or socket during the video does not
  // change what is removed.
  ToponManager::Instance().ShowRewardAD([self = engine::RefTo(this), removal] {
    // WanmeiZhaichu: the removal itself follows a moment after the reward.
    TimerMgr::Instance().ScheduleOnce(
        [self, removal](const std::any&) {
          if (self) self->Zhaichu2(removal);
        },
        SafeRemovalDelay);
  });
}

// Runs only while the piece is still the player's with the same gem in that socket, and checks the
// costs again: they may have been spent since the tap.
void DuanzaoWindow::Zhaichu2(const SafeRemoval& removal) {
  EquipItem* piece = removal.piece.get();
  // Ownership is tested because the shared pointer keeps even a piece the player no longer has
  // alive. These cases end without a toast.
  if (!piece || !IsOwned(piece) || !HasSocket(*piece, removal.slotIndex)) return;
  const int gemId = piece->slotDatas[static_cast<size_t>(removal.slotIndex)].itemId;
  // If the gem was 12 at the tap and the socket is now empty or holds 15, nothing is removed or
  // paid. AbleZaichu comes last, so a toast appears only when the gem still matches.
  if (gemId <= 0 || gemId != removal.gemId || !AbleZaichu(*piece, removal.slotIndex)) return;
  GameManager& game = GameManager::Instance();
  const ItemManager& items = ItemManager::Instance();
  const int gemLevel = items.GetGemstoneLevel(gemId);
  game.Zaichu(*piece, removal.slotIndex);
  game.AddItem(ItemManager::ZaichuItemId(gemLevel), -1);
  game.AddJinqian(-static_cast<int64_t>(DuanzaoManager::Instance().ZaichuYuanbao(gemLevel)));
  Windows().Prompt("摘除成功，" + items.ItemName(gemId) + " <color=green>完好无损</color>");
  // The gem comes back without a roll, which is what sets this removal apart from Zaichu.
  game.AddItem(gemId, 1);
  // The removal window is left open when another piece is selected, since it may now be serving
  // that one.
  if (_zaichuWindow && _currentItem.get() == piece) _zaichuWindow->Hide();
  AfterGemChange(*piece);
}

// Reopening the socket dialog also resets the chosen socket to -1, so the next gem change needs a
// new choice. Callers must therefore be done with _slotIndex before they call this.
void DuanzaoWindow::AfterGemChange(const EquipItem& piece) {
  Windows().MainRefresh();
  // The socket rows are redrawn when they show this piece; the player may have moved on.
  if (_duanzaoType == DuanzaoType::镶嵌 && _currentItem.get() == &piece) XiangqianDialogShow();
  RefreshItems();
  // Comes last, after the gem and its costs have been settled by the caller, so the save holds the
  // whole change.
  SaveGameOrTell();
}
