#pragma once

#include "battle/progress/ChooseSkill.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One level-up offer: the skill's icon, its name with the level it would reach, and that level's
// description. Tapping the card picks it.
class ChooseSkillItem : public UiComponent {
 public:
  void Init();
  void Show(const ::ChooseSkill& chooseSkill);
  void ResetBtn();

 private:
  ::ChooseSkill _chooseSkill;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _skillName;
  engine::Ref<engine::Text> _text;
};
