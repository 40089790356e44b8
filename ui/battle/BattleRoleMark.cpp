#include "ui/battle/BattleRoleMark.h"

#include "battle/units/BattleRole.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"

std::string BattleRoleMark::PlatePicture(Camp camp, BattleRoleType roleType, bool boss) {
  std::string picture = camp == Camp::我方 ? "Textures/Unit/Side/我方" : "Textures/Unit/Side/敌方";
  if (boss) return picture + "首领";
  switch (roleType) {
    case BattleRoleType::英雄:
      return picture + "英雄";
    case BattleRoleType::援兵:
      return picture + "援兵";
    case BattleRoleType::召唤物:
      return picture + "召唤物";
    case BattleRoleType::小兵:
      break;
  }
  return picture + "小兵";
}

void BattleRoleMark::Bind(const BattleRole& unit) {
  _bound = true;
  _plate = GetComponent<engine::SpriteRenderer>();
  // The plate hangs under the unit's picture.
  engine::Ref<engine::GameObject> model = owner().parent();
  if (model) _model = model->GetComponent<engine::SpriteRenderer>();
  // Wave bosses are the enemy heroes; they were spawned under the enemy side.
  engine::Ref<engine::GameObject> side = unit.owner().parent();
  _boss = unit.RoleType() == BattleRoleType::英雄 && side && side->name() == "Enemy";
  if (!_boss || !model) return;
  const engine::Vector3 scale = model->localScale();
  model->SetLocalScale({scale.x * kBossScale, scale.y * kBossScale, scale.z});
}

void BattleRoleMark::ShowPlate(const BattleRole& unit) {
  if (_shown && unit.Camp() == _camp && unit.RoleType() == _roleType) return;
  _camp = unit.Camp();
  _roleType = unit.RoleType();
  _shown = true;
  _plate->SetSprite(engine::LoadSprite(PlatePicture(_camp, _roleType, _boss)));
}

void BattleRoleMark::Refresh(const BattleRole& unit) {
  if (!_bound) Bind(unit);
  if (!_plate) return;
  ShowPlate(unit);
  // The unit mirrors itself to face right; the glyph is mirrored back.
  if (_model) _model->SetFlipX(unit.owner().localScale().x < 0);
}
