#pragma once

#include "battle/progress/ChooseSkill.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// A skill picked in this battle with its chosen level; a tap names it with the level.
class SkillChoosed : public UiComponent {
 public:
  void Init();
  void Show(const ::ChooseSkill& chooseSkill);
  void Hide();
  void ItemClick();

 private:
  ::ChooseSkill _chooseSkill;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _text;
};
