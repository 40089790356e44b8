#pragma once

#include <array>

#include "data/LevelItemData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/SkillItem.h"

// A role's card: sect, picture, name, weapon-family and gender badges and four skills, each
// opening its detail at level 1. Shown for a role of the table or for an enemy of a level.
class RoleWindow : public UiComponent {
 public:
  void Init();
  void Show(int roleId);
  void Show(const LevelItemData& levelItem);
  void Hide();

 private:
  void ShowRole(int roleId, const std::array<int, 4>& skillIds);

  engine::Ref<engine::Text> _menpaiName;
  engine::Ref<engine::Image> _xiakeImage;
  engine::Ref<engine::Text> _roleName;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<GenderTypeUI> _genderTypeUI;
  engine::Ref<SkillItem> _skillItem1;
  engine::Ref<SkillItem> _skillItem2;
  engine::Ref<SkillItem> _skillItem3;
  engine::Ref<SkillItem> _skillItem4;
};
