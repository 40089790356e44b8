#include "ui/battle/BattleRoleIcon.h"

#include <any>
#include <string>

#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/RoleManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "foundation/Param.h"
#include "ui/battle/BattleScreen.h"

void BattleRoleIcon::Init() {
  _roleImage = FindChild<engine::Image>("RoleImage");
  _valueImage = FindChild<engine::Image>("RoleImage/Value");
  _text = FindChild<engine::Text>("Text");
  BindButton("", [this] { RoleClick(); });
}

void BattleRoleIcon::Show(const ChooseRoleSkill& chooseRoleSkill) {
  _chooseRoleSkill = chooseRoleSkill;
  const std::string& sprite = RoleManager::Instance().RoleSprite(chooseRoleSkill.roleId);
  if (_roleImage) {
    _roleImage->SetSprite(sprite);
    _roleImage->SetNativeSize();
  }
  if (_valueImage) _valueImage->SetSprite(sprite);
  if (_text) _text->SetText(std::to_string(chooseRoleSkill.count));
  owner().SetActive(true);
}

void BattleRoleIcon::Hide() {
  owner().SetActive(false);
}

void BattleRoleIcon::Update() {
  if (!_valueImage) return;
  float fill = 0;
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) {
    for (const BattleRoleRefresh& refresh : battle->BattleRoleRefreshes()) {
      const BattleRole* unit = refresh.BattleRole.get();
      if (unit && unit->RoleId() == _chooseRoleSkill.roleId) {
        fill = (Param::RebornTime - refresh.CurrentTime) / Param::RebornTime;
        break;
      }
    }
  }
  _valueImage->SetFillAmount(fill);
}

void BattleRoleIcon::RoleClick() {
  EventManager::Instance().Emit(EventText::BattleRoleIconClick, std::any(_chooseRoleSkill.roleId));
}
