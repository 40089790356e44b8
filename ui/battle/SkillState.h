#pragma once

#include "engine/Image.h"
#include "ui/UiComponent.h"

// A halo that reaches a unit, in the unit detail; a tap shows the halo skill at its level.
class SkillState : public UiComponent {
 public:
  void Init();
  void Show(int skillId, int lv);
  void SkillStateClick();

 private:
  engine::Ref<engine::Image> _image;
  int _skillId = 0;
  int _lv = 0;
};
