#pragma once

#include <vector>

#include "battle/progress/ChooseSkill.h"
#include "ui/UiComponent.h"
#include "ui/battle/HaloChooseed.h"
#include "ui/battle/SkillChoosed.h"
#include "ui/common/CellList.h"

// The halos active in this battle and the skills picked so far. The battle waits while it is open.
class BattleSkillWindow : public UiComponent {
 public:
  void Init();
  void Show(const std::vector<::ChooseSkill>& haloSkills, const std::vector<::ChooseSkill>& chooseSkills);
  void Close();
  void Hide();

 private:
  CellList<HaloChooseed> _haloChooseeds{"Prefabs/UI/HaloChoosed"};
  CellList<SkillChoosed> _skillChooseds{"Prefabs/UI/SkillChoosed"};
};
