#pragma once

#include "battle/progress/ChooseSkill.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// A halo active in this battle, at the highest level applied; a tap shows that level.
class HaloChooseed : public UiComponent {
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
