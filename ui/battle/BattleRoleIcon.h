#pragma once

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// A hero icon's role and the levels chosen in this battle for that hero's skills.
struct ChooseRoleSkill {
  int roleId = 0;
  int count = 0;
};

// One hero of the battle on the battle screen: portrait, the total level of the skills chosen for
// it, and an overlay that drains while the hero waits for rebirth. A tap opens the hero's detail.
class BattleRoleIcon : public UiComponent {
 public:
  void Init();
  void Show(const ChooseRoleSkill& chooseRoleSkill);
  void Hide();
  // The rebirth overlay follows the battle's rebirth records, paused or not.
  void Update() override;
  void RoleClick();

  const ChooseRoleSkill& Shown() const { return _chooseRoleSkill; }

 private:
  ChooseRoleSkill _chooseRoleSkill;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Image> _valueImage;
  engine::Ref<engine::Text> _text;
};
