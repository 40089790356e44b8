#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "player/SaveBudui.h"
#include "ui/UiComponent.h"

// One owned troop in the automatic-recruit list: portrait, name, level and a mark while it is
// recruited automatically. A tap switches it.
class AutoZhaomuItem : public UiComponent {
 public:
  void Init();
  // The owned troop itself, so a tap names it.
  void Show(std::shared_ptr<Budui> budui);
  void Click();

 private:
  std::shared_ptr<Budui> _budui;
  engine::Ref<engine::Text> _lv;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::GameObject> _checked;
};
