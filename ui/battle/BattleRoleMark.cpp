#include "ui/battle/BattleRoleMark.h"

#include "battle/BattleRole.h"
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

void BattleRoleMark::Bind() {
  engine::Ref<engine::GameObject> root = owner().parent();
  if (!root) return;
  _battleRole = root->GetComponent<BattleRole>();
  if (!_battleRole) return;
  _bound = true;
  _plate = GetComponent<engine::SpriteRenderer>();
  if (engine::Ref<engine::GameObject> model = root->Find("Model"))
    _model = model->GetComponent<engine::SpriteRenderer>();
  // Wave bosses are the enemy heroes; they were spawned under the enemy side.
  engine::Ref<engine::GameObject> side = root->parent();
  _boss = _battleRole->RoleType() == BattleRoleType::英雄 && side && side->name() == "Enemy";
  if (!_boss) return;
  for (engine::GameObject* part : {&owner(), _model ? &_model->owner() : nullptr}) {
    if (!part) continue;
    engine::Vector3 scale = part->localScale();
    part->SetLocalScale({scale.x * kBossScale, scale.y * kBossScale, scale.z});
  }
}

void BattleRoleMark::ShowPlate(const BattleRole& unit) {
  if (_shown && unit.Camp() == _camp && unit.RoleType() == _roleType) return;
  _camp = unit.Camp();
  _roleType = unit.RoleType();
  _shown = true;
  _plate->SetSprite(engine::LoadSprite(PlatePicture(_camp, _roleType, _boss)));
}

void BattleRoleMark::LateUpdate() {
  // The unit component arrives after the prefab is built.
  if (!_bound) Bind();
  const BattleRole* unit = _battleRole.get();
  if (!unit || !_plate) return;
  ShowPlate(*unit);
  if (!_model) return;
  engine::Color color = _plate->color();
  color.a = _model->color().a;
  _plate->SetColor(color);
  _plate->SetSortingOrder(_model->sortingOrder() - 1);
  // The unit mirrors itself to face right; the glyph is mirrored back.
  _model->SetFlipX(owner().parent()->localScale().x < 0);
}
