#pragma once

#include "engine/Text.h"
#include "ui/UiComponent.h"

// One wave of the wave picker; a blank cell (level 0) shows an empty slot and does nothing.
class SelectLevelItem : public UiComponent {
 public:
  void Init();
  void Show(int level);
  void Click();

  int level() const { return _level; }

 private:
  int _level = 0;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::GameObject> _face;  // the button's face, shown for a wave only
};
