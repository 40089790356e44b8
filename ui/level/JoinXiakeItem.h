#pragma once

#include "data/JoinData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One hero or troop that joined: its kind, portrait and name.
class JoinXiakeItem : public UiComponent {
 public:
  void Init();
  void Show(const JoinData& joinData);

 private:
  engine::Ref<engine::Text> _roleTypeText;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<engine::Text> _roleName;
};
