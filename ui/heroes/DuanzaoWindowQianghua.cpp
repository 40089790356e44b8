// DuanzaoWindow: strengthening and inscription.
#include <string>

#include "data/ItemManager.h"
#include "foundation/UnityUtils.h"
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

}  // namespace

void DuanzaoWindow::QianghuaDialogShow() {
  // Serves both a tap in the list and the redraw after an attempt, so everything is read afresh
  // from the piece and the bag.
  const EquipItem* piece = CurrentPiece();
  if (!piece) return;
  const DuanzaoManager& duanzao = DuanzaoManager::Instance();
  const GameManager& game = GameManager::Instance();
  RefreshItemDialog();
  SetShown(_dialogs.qianghua, true);
  const ::Save* save = game.Save();
  // Set without notifying, so that drawing the dialog does not run HujianToggleClick. Without a
  // save the toggle shows as off.
  if (_dialogs.hujian) _dialogs.hujian->SetIsOnWithoutNotify(save && save->setting.hujian);
  if (_dialogs.hujianLabel) {
    const int guard = duanzao.HujianItemId();
    _dialogs.hujianLabel->SetText("使用" + ItemManager::Instance().ItemNameWithColor(guard) + "(" +
                                  UnityUtils::CountShow(game.ItemCount(guard), 1) + ")");
  }
  if (_dialogs.qianghuaText) _dialogs.qianghuaText->SetText(duanzao.QianghuaContent(*piece));
  // A worn piece at the cap can still be opened, but it gets no button.
  SetShown(_dialogs.qianghuaBtn, piece->qianghuaLevel < duanzao.QianghuaMaxLv());
}

void DuanzaoWindow::QianghuaClick() {
  EquipItem* piece = CurrentPiece();
  if (!piece) return;
  const DuanzaoManager& duanzao = DuanzaoManager::Instance();
  GameManager& game = GameManager::Instance();
  // The cap is tested before the cost row is looked up, so a finished piece gets its own toast
  // instead of the silent return for a missing row.
  if (piece->qianghuaLevel >= duanzao.QianghuaMaxLv()) return Windows().Prompt("装备已强化到最高等级");
  const DuanzaoData* row = duanzao.QianghuaData(piece->qianghuaLevel);
  if (!row) return;
  // One unit is used per attempt, so holding a single one is enough.
  if (game.ItemCount(row->ItemId) <= 0)
    return Windows().Prompt(ItemManager::Instance().ItemName(row->ItemId) + "数量不足");
  if (game.Jinqian() < row->Yuanbao) return Windows().Prompt("金钱数量不足");
  // Both costs are taken before the outcome is known, so a failed attempt is paid for as well.
  game.AddItem(row->ItemId, -1);
  game.AddJinqian(-static_cast<int64_t>(row->Yuanbao));
  const int result = game.Qianghua(*piece);
  // Read after the attempt, which may have changed the level: a piece that went from 7 to 8 is
  // announced as + 8.
  const std::string level = std::to_string(piece->qianghuaLevel);
  // 1 is a success and 0 a failure that keeps the level; any other result is announced as a drop.
  if (result == 1) {
    Windows().Prompt("强化 + " + level + " 成功 ");
  } else if (result == 0) {
    Windows().Prompt("强化失败，装备等级未下降");
  } else {
    Windows().Prompt("强化失败，装备强化等级下降为 + " + level);
  }
  Windows().MainRefresh();
  // A bag piece that has just reached the cap leaves the list here. _currentItem still holds it,
  // so the dialog below can show its final state without the button.
  RefreshItems();
  QianghuaDialogShow();
  SaveGameOrTell();
}

// Written with the next save of the game.
void DuanzaoWindow::HujianToggleClick(bool isOn) {
  if (::Save* save = GameManager::Instance().Save()) save->setting.hujian = isOn;
  // Puts the toggle in line with the value without firing its listener again, which would call
  // this function once more.
  if (_dialogs.hujian) _dialogs.hujian->SetIsOnWithoutNotify(isOn);
}

void DuanzaoWindow::MingwenDialogShow() {
  if (!CurrentPiece()) return;
  // Each opening forgets the hero chosen earlier, so an inscription needs a fresh choice and
  // cannot reuse the one made for another piece.
  _role = nullptr;
  RefreshItemDialog();
  RefreshMingwenText();
}

void DuanzaoWindow::RefreshMingwenText() {
  const EquipItem* piece = CurrentPiece();
  if (!piece) return;
  // The hero is null until one has been chosen, and the text is asked for in that state too.
  if (_dialogs.mingwenText)
    _dialogs.mingwenText->SetText(DuanzaoManager::Instance().MingwenContent(_role.get(), *piece));
  SetShown(_dialogs.mingwen, true);
  // The select and inscribe buttons appear only while the piece is unidentified; its text is shown
  // either way.
  const bool open = piece->identifyType == IdentifyType::未鉴定;
  SetShown(_dialogs.selectBtn, open);
  SetShown(_dialogs.mingwenBtn, open);
}

void DuanzaoWindow::RoleSelectClick() {
  const EquipItem* piece = CurrentPiece();
  if (!piece) return;
  if (piece->identifyType == IdentifyType::已鉴定) return Windows().Prompt("装备已铭文");
  Windows().RoleList(GameManager::Instance().RoleList(EquipWindowSortType::默认排序),
                     [self = engine::RefTo(this)](std::shared_ptr<Role> role) {
                       // The choice comes back later, when the window may be gone; the captured
                       // reference is tested before use.
                       if (!self) return;
                       self->_role = std::move(role);
                       // Redraws only the text. MingwenDialogShow would clear the hero that was
                       // just stored.
                       self->RefreshMingwenText();
                     });
}

// Money is tested before the material here, unlike the other kinds of forging.
void DuanzaoWindow::MingwenClick() {
  if (!_role) return Windows().Prompt("请选择铭文侠客");
  EquipItem* piece = CurrentPiece();
  if (!piece || piece->identifyType == IdentifyType::已鉴定) return Windows().Prompt("装备已铭文");
  GameManager& game = GameManager::Instance();
  // Price and material both follow from the piece's item level, not from its strengthening level.
  const int price = DuanzaoManager::Instance().MingwenYuanbao(piece->itemLevel);
  if (game.Jinqian() < price) return Windows().Prompt("金钱不足");
  const int material = ItemManager::GetMingwenId(piece->itemLevel);
  if (game.ItemCount(material) <= 0)
    return Windows().Prompt(ItemManager::Instance().ItemName(material) + "数量不足");
  game.AddJinqian(-static_cast<int64_t>(price));
  game.AddItem(material, -1);
  game.EquipMingwen(*_role, *piece);
  Windows().MainRefresh();
  RefreshItems();
  // Reopening drops the used hero and redraws the piece, hiding both buttons once it is
  // identified.
  MingwenDialogShow();
  SaveGameOrTell();
}
