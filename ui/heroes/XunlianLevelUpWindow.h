#pragma once

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"
#include "ui/common/AtkTypeUI.h"
#include "ui/common/CellList.h"
#include "ui/common/GenderTypeUI.h"
#include "ui/common/SkillItem.h"

class XunlianWindow;

// A troop's training: its stats and recruit cost at the current level, what the next level costs
// (or why there is none), and the button that trains one level.
class XunlianLevelUpWindow : public UiComponent {
 public:
  static constexpr int SkillCount = 4;

  void Init();
  void Show(int roleId, engine::Ref<XunlianWindow> xunlianWindow);
  void Hide();
  void Refresh();
  void Btn();

 private:
  void RefreshSkills();
  void RefreshStats(int lv);
  void RefreshNextLevel(int lv);

  engine::Ref<XunlianWindow> _xunlianWindow;
  int _roleId = 0;
  CellList<SkillItem> _skillItems{"Prefabs/UI/SkillItem"};
  engine::Ref<engine::GameObject> _skillTransform;
  engine::Ref<engine::Image> _roleImage;
  engine::Ref<AtkTypeUI> _atkTypeUI;
  engine::Ref<GenderTypeUI> _genderTypeUI;
  engine::Ref<engine::Text> _roleName;
  engine::Ref<engine::Text> _lv;
  engine::Ref<engine::Text> _desc;
  engine::Ref<engine::Text> _content;
  engine::Ref<engine::Text> _zhaomu;
};
