// EquipWindow: putting on, taking off, and the player's role following the weapon.
#include "data/ItemManager.h"
#include "data/MijiItem.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"
#include "ui/heroes/EquipWindow.h"

bool EquipWindow::IsGearSlot() const {
  return static_cast<int>(_currentSwithchEquipType) < GearSlots;
}

// Slots not named in the switch fall through to shipin2, so callers must check IsGearSlot first or
// a manual slot would overwrite a trinket.
std::shared_ptr<EquipItem>* EquipWindow::GearField(SwithchEquipType slot) const {
  switch (slot) {
    case SwithchEquipType::Wuqi:
      return &_role->wuqi;
    case SwithchEquipType::Fangju:
      return &_role->fangju;
    case SwithchEquipType::Xiezi:
      return &_role->xiezi;
    case SwithchEquipType::Shipin1:
      return &_role->shipin1;
    default:
      return &_role->shipin2;
  }
}

// Counterpart of GearField for manuals; here the fallback is miji5, so it must not be called for a
// gear slot.
int32_t* EquipWindow::MijiField(SwithchEquipType slot) const {
  switch (slot) {
    case SwithchEquipType::Miji1:
      return &_role->miji1;
    case SwithchEquipType::Miji2:
      return &_role->miji2;
    case SwithchEquipType::Miji3:
      return &_role->miji3;
    case SwithchEquipType::Miji4:
      return &_role->miji4;
    default:
      return &_role->miji5;
  }
}

void EquipWindow::EquipAdd() {
  if (!_role || !_selectedItem) return;
  if (!GameManager::Instance().AbleEquip(_selectedItem.get(), _role->roleId))
    return WindowManager::Instance().Prompt("铭文装备，当前侠客无法佩戴");
  // The current slot, not the item's kind, picks the path. Each path rejects an item that does not
  // suit the slot, and a failure leaves the panels open and writes no save.
  const bool done = IsGearSlot() ? PutOnGear() : LearnMiji();
  if (!done) return;
  Refresh();
  SaveGameOrTell();
}

bool EquipWindow::PutOnGear() {
  GameManager& game = GameManager::Instance();
  // This extra reference keeps the piece alive while the bag lets go of it. The type check below
  // covers a slot switched after the tap: a selected weapon is refused once the shoe slot is
  // current.
  std::shared_ptr<EquipItem> piece = std::dynamic_pointer_cast<EquipItem>(_selectedItem);
  if (!piece || piece->equipType != ItemManager::SwitchEquipTypeToEquipType(_currentSwithchEquipType))
    return false;
  // Only a piece the bag still holds goes on, so no piece is ever worn and kept at once.
  if (!game.RemoveItem(piece.get())) return false;
  std::shared_ptr<EquipItem>* slot = GearField(_currentSwithchEquipType);
  // The old piece is moved out before the slot is overwritten; otherwise the last reference to it
  // could be lost instead of going back to the bag.
  std::shared_ptr<EquipItem> old = std::move(*slot);
  *slot = std::move(piece);
  if (old) game.AddEquipItem(std::move(old));
  // Only the weapon decides the player's role, so other gear skips this. It runs before EquipAdd
  // calls Refresh, which then draws the new role.
  if (_currentSwithchEquipType == SwithchEquipType::Wuqi) RefreshPlayerRoleId();
  return true;
}

bool EquipWindow::LearnMiji() {
  GameManager& game = GameManager::Instance();
  const auto* manual = dynamic_cast<const MijiItem*>(_selectedItem.get());
  if (!manual) return false;
  const int itemId = manual->itemId;
  if (!ItemManager::Instance().AbleUse(itemId, _role->roleId)) {
    WindowManager::Instance().Prompt("当前角色无法学习此秘籍");
    return false;
  }
  // A copy must still be in the bag to be learnt.
  if (game.ItemCount(itemId) < 1) return false;
  int32_t* slot = MijiField(_currentSwithchEquipType);
  // Read before the slot is overwritten, so the replaced manual can be returned. With three copies
  // of the new manual and none of the old, the bag ends with two and one; relearning the same
  // manual takes one and gives one back, leaving the count unchanged.
  const int old = *slot;
  *slot = itemId;
  game.AddItem(itemId, -1);
  if (old > 0) game.AddItem(old, 1);
  return true;
}

void EquipWindow::EquipRemove() {
  if (!_role) return;
  GameManager& game = GameManager::Instance();
  if (IsGearSlot()) {
    std::shared_ptr<EquipItem>* slot = GearField(_currentSwithchEquipType);
    if (*slot) game.AddEquipItem(std::move(*slot));
    // Makes the slot empty whatever state the move above left it in.
    slot->reset();
    if (_currentSwithchEquipType == SwithchEquipType::Wuqi) RefreshPlayerRoleId();
  } else {
    int32_t* slot = MijiField(_currentSwithchEquipType);
    // The copy is returned before the id is cleared, since the id is all that is known of the
    // learnt manual.
    if (*slot > 0) game.AddItem(*slot, 1);
    *slot = 0;
  }
  Refresh();
  SaveGameOrTell();
}

void EquipWindow::RefreshPlayerRoleId() {
  if (!dynamic_cast<const Player*>(_role.get())) return;
  // An unarmed player counts as 拳掌. The role is set before the event goes out, so listeners such
  // as EquipListWindow read the new one.
  GameManager::Instance().SetPlayerRoleId(_role->wuqi ? _role->wuqi->atkType : AtkType::拳掌);
  EventManager::Instance().Emit(EventText::RefreshPlayerRoleId);
}
