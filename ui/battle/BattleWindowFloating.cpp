// The floating layers of the battle screen and their pools.
#include <string>

#include "battle/units/BattleRole.h"
#include "foundation/UnityUtils.h"
#include "player/SaveSetting.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BattleWindow.h"

void BattleWindow::ShowDamageItem(engine::Vector3 position, DamageItemType damageItemType,
                                  std::string_view value) {
  const ::Setting* setting = battle_screen::Settings();
  if (!setting || !setting->showDamage) return;
  engine::Ref<DamageItem> item = _damageItems.Dequeue();
  if (!item) {
    item = InstantiateWidget<DamageItem>("Prefabs/UI/DamageItem", _damageTransform);
    if (!item) return;
    item->Init(engine::RefTo(this));
  }
  item->Show(battle_screen::WorldToScreen(position), damageItemType, value);
}

void BattleWindow::RecycleDamageItem(engine::Ref<DamageItem> damageItem) {
  if (!damageItem) return;
  damageItem->Park();
  _damageItems.Enqueue(damageItem);
}

void BattleWindow::RecycleAllDamageItems() {
  _damageItems.Clear();
  if (!_damageTransform) return;
  _damageTransform->GetComponentsInChildren<DamageItem>(true, _damageScratch);
  for (const engine::Ref<DamageItem>& item : _damageScratch) RecycleDamageItem(item);
}

void BattleWindow::ShowSkill(const BattleRole& battleRole, std::string_view skillName) {
  const ::Setting* setting = battle_screen::Settings();
  if (!setting || !setting->showSkill) return;
  engine::Ref<BattleSkillUI> label = _battleSkillUIs.Dequeue();
  if (!label) {
    label = InstantiateWidget<BattleSkillUI>("Prefabs/UI/BattleSkillUI", _skillTransform);
    if (!label) return;
    label->Init(engine::RefTo(this));
  }
  label->Show(battleRole, skillName);
}

void BattleWindow::RecycleSkillUI(engine::Ref<BattleSkillUI> battleSkillUI) {
  if (!battleSkillUI) return;
  _battleSkillUIs.Enqueue(battleSkillUI);
  battleSkillUI->Park();
}

engine::Ref<HpItem> BattleWindow::GetHpItem() {
  if (engine::Ref<HpItem> item = _hpItems.Dequeue()) return item;
  engine::Ref<HpItem> item = InstantiateWidget<HpItem>("Prefabs/UI/HpItem", _hpItemTransform);
  if (item) item->Init(engine::RefTo(this));
  return item;
}

void BattleWindow::RecycleHpItem(engine::Ref<HpItem> hpItem) {
  if (!hpItem) return;
  hpItem->Park();
  _hpItems.Enqueue(hpItem);
}

engine::Ref<DebuffItem> BattleWindow::GetDebuffItem() {
  if (engine::Ref<DebuffItem> item = _debuffItems.Dequeue()) return item;
  engine::Ref<DebuffItem> item = InstantiateWidget<DebuffItem>("Prefabs/UI/DebuffItem", _debuffTransform);
  if (item) item->Init(engine::RefTo(this));
  return item;
}

void BattleWindow::RecycleDebuffItem(engine::Ref<DebuffItem> debuffItem) {
  if (!debuffItem) return;
  debuffItem->Park();
  _debuffItems.Enqueue(debuffItem);
}

BattleWindow::FieldOnLayer BattleWindow::HpFieldOnLayer() {
  const auto at = [this](engine::Vector3 world) {
    return _hpPlacement.AnchoredAt(battle_screen::WorldToScreen(world).xy());
  };
  return {at({0, 0, 0}), at({1, 0, 0}), at({0, 1, 0})};
}

void BattleWindow::LateUpdate() {
  const FieldOnLayer field = HpFieldOnLayer();
  if (field == _hpField) return;
  _hpField = field;
  RefreshAllHpItems();
}

void BattleWindow::RefreshAllHpItems() {
  if (!_hpItemTransform) return;
  _hpItemTransform->GetComponentsInChildren<HpItem>(true, _hpScratch);
  for (const engine::Ref<HpItem>& item : _hpScratch) {
    if (engine::Ref<const BattleRole> unit = item->Shown()) item->Refresh(*unit);
  }
}

void BattleWindow::RecycleAllUI() {
  RecycleAllDamageItems();
  _hpItems.Clear();
  UnityUtils::DestroyAllChildren(_hpItemTransform);
  _debuffItems.Clear();
  UnityUtils::DestroyAllChildren(_debuffTransform);
  _battleSkillUIs.Clear();
  UnityUtils::DestroyAllChildren(_skillTransform);
}
