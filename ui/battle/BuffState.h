#pragma once

#include "data/GameEnums.h"
#include "engine/Image.h"
#include "ui/UiComponent.h"

// A buff or debuff a unit holds, in the unit detail; a tap describes it with its summed value.
class BuffState : public UiComponent {
 public:
  void Init();
  void Show(BuffType buffType, int value);
  void BuffStateClick();

 private:
  engine::Ref<engine::Image> _icon;
  BuffType _buffType{};
  int _value = 0;
};
