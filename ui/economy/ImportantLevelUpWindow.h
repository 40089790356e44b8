#pragma once

#include "data/GameEnums.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// The next level of one base upgrade: what it gives and what it costs, and the button that buys it.
class ImportantLevelUpWindow : public UiComponent {
 public:
  void Init();
  // level: the track's saved level when the window opens. Nothing opens past the track's last row.
  void Show(ImportantLevelType importantLevelType, int level);
  void Hide();
  void Btn();

 private:
  ImportantLevelType _importantLevelType = ImportantLevelType::基地生命;
  int _level = 0;
  engine::Ref<engine::Text> _attr;
  engine::Ref<engine::Text> _desc;
};
