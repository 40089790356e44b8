#include "ui/battle/HpItem.h"

#include "battle/units/BattleRole.h"
#include "data/ColorManager.h"
#include "engine/GameObject.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BattleWindow.h"

void HpItem::Init(engine::Ref<BattleWindow> window) {
  _window = window;
  _rectTransform = FindChild<engine::RectTransform>("");
  _value = FindChild<engine::Image>("Value");
}

void HpItem::Refresh(const BattleRole& battleRole) {
  const engine::Vector3 screen = battle_screen::WorldToScreen(battleRole.HpPos());
  if (_window) {
    _window->HpPlacement().Place(owner(), screen.xy());
  } else {
    owner().SetPosition(screen);
  }
  const bool big =
      battleRole.RoleType() == BattleRoleType::英雄 || battleRole.RoleType() == BattleRoleType::援兵;
  // Bars are anchored at a point, so their size is the size delta.
  if (_rectTransform) _rectTransform->SetSizeDelta(big ? kHeroSize : kSmallSize);
  _battleRole = engine::RefTo(&battleRole);
  if (!_value) return;
  const int maxHp = battleRole.MaxHp();
  _value->SetFillAmount(maxHp > 0 ? static_cast<float>(battleRole.Hp()) / static_cast<float>(maxHp) : 0);
  _value->SetColor(ColorManager::Instance().HpColor(battleRole.BuffValue(BuffType::中毒) > 0,
                                                    battleRole.Camp(),
                                                    battleRole.RoleType() == BattleRoleType::援兵));
}

void HpItem::Park() {
  owner().SetPosition({0, 10000, 0});
  _battleRole = nullptr;
}
