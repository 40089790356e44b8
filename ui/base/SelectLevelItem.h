#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

// One wave of the wave picker; a blank cell (level 0) does nothing.
class SelectLevelItem : public UiComponent {
 public:
  void Init();
  void Show(int level);
  void Click();

  int level() const { return _level; }

 private:
  int _level = 0;
  engine::Ref<engine::Text> _levelText;
};
