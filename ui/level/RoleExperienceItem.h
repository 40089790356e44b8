#pragma once

#include "battle/progress/BattleRoleExperience.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One hero's line of a battle result: portrait, its progress before and after the battle, the
// experience gained and whether it rose a level.
class RoleExperienceItem : public UiComponent {
 public:
  void Init();
  void Show(const BattleRoleExperience& battleRoleExperience);
  void Hide();

 private:
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Image> _newExperienceImage;
  engine::Ref<engine::Image> _experienceImage;
  engine::Ref<engine::Text> _experienceText;
  engine::Ref<engine::GameObject> _levelUp;
};
