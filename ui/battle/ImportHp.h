#pragma once

#include "engine/Image.h"
#include "ui/UiComponent.h"

// The health bar of the base the enemies march on.
class ImportHp : public UiComponent {
 public:
  void Init();
  void FillAmount(float fill);

 private:
  engine::Ref<engine::Image> _value;
};
