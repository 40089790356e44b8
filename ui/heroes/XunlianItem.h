#pragma once

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/GenderTypeUI.h"

// A cell of the training list: a troop's portrait, badges, name and training level; an empty cell
// without a troop. A click tells the training window.
class XunlianItem : public UiComponent {
 public:
  void Init();
  // Role id 0 or less empties the cell.
  void Show(int roleId);
  void Click();

 private:
  int _roleId = 0;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<GenderTypeUI> _genderTypeUI;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _buildName;
};
