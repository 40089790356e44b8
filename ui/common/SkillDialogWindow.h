#pragma once

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// A skill's icon, name (with its level from level 2 on) and description at that level.
class SkillDialogWindow : public UiComponent {
 public:
  void Init();
  // Nothing for a skill the catalogue does not hold.
  void Show(int skillId, int skillLv);
  void Hide();

 private:
  engine::Ref<engine::Image> _skillIcon;
  engine::Ref<engine::Text> _skillName;
  engine::Ref<engine::Text> _skillDesc;
};
