#pragma once

#include <string>

#include "battle/units/BattleRoleType.h"
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

class BattleRole;

// The plate under a unit on the field, so that a battle reads without art: its colour tells the
// side (it changes when the unit is taken over), its shape the kind, a notch the facing; a boss is
// drawn larger. It is one of the picture's sprites, so the unit's sprite refresh layers it just
// below the picture and fades it with it; it keeps the name's glyph on that picture readable when
// the unit faces the other way. It does nothing per frame: the battle screen refreshes it when the
// unit's side, kind or facing changes.
class BattleRoleMark : public engine::Component {
 public:
  static constexpr float kBossScale = 1.4f;

  void Refresh(const BattleRole& unit);

  // The plate's picture for a unit of that side and kind ("Textures/Unit/Side/敌方首领").
  static std::string PlatePicture(Camp camp, BattleRoleType roleType, bool boss);

 private:
  void Bind(const BattleRole& unit);
  void ShowPlate(const BattleRole& unit);

  engine::Ref<engine::SpriteRenderer> _plate;
  engine::Ref<engine::SpriteRenderer> _model;
  bool _bound = false;
  bool _boss = false;
  // What the plate shows now, so the picture is looked up only when it changes.
  Camp _camp{};
  BattleRoleType _roleType{};
  bool _shown = false;
};
