#pragma once

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "ui/UiComponent.h"

class BattleRole;

// One unit of the unit picker: portrait and health bar; a tap opens the unit's detail.
class SelectRole : public UiComponent {
 public:
  void Init();
  void Show(engine::Ref<BattleRole> battleRole);
  void SelectRoleClick();

 private:
  engine::Ref<BattleRole> _battleRole;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Image> _hpValue;
  engine::Ref<engine::RectTransform> _rect;
};
