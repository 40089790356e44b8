#include "ui/battle/SelectRole.h"

#include <any>

#include "battle/units/BattleRole.h"
#include "data/ColorManager.h"
#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

void SelectRole::Init() {
  _roleImage = FindChild<engine::Image>("RoleImage");
  _rect = FindChild<engine::RectTransform>("RoleImage");
  _hpValue = FindChild<engine::Image>("Blood/Value");
  BindButton("RoleImage", [this] { SelectRoleClick(); });
}

void SelectRole::Show(engine::Ref<BattleRole> battleRole) {
  _battleRole = battleRole;
  if (!battleRole) return;
  if (_roleImage) {
    _roleImage->SetSprite(RoleManager::Instance().RoleSprite(battleRole->RoleId()));
    _roleImage->SetNativeSize();
  }
  if (_rect) _rect->SetAnchoredPosition({0, _rect->size().y});
  if (_hpValue) {
    const int maxHp = battleRole->MaxHp();
    _hpValue->SetFillAmount(maxHp > 0 ? static_cast<float>(battleRole->Hp()) / static_cast<float>(maxHp) : 0);
    _hpValue->SetColor(ColorManager::Instance().HpColor(battleRole->BuffValue(BuffType::中毒) > 0,
                                                        battleRole->Camp(),
                                                        battleRole->RoleType() == BattleRoleType::援兵));
  }
  owner().SetActive(true);
}

void SelectRole::SelectRoleClick() {
  if (_battleRole) EventManager::Instance().Emit(EventText::SelectRoleClick, std::any(_battleRole));
}
