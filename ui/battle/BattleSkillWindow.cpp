#include "ui/battle/BattleSkillWindow.h"

#include "battle/loop/Battle.h"
#include "ui/battle/BattleScreen.h"

void BattleSkillWindow::Init() {
  _haloChooseeds.SetParent(FindChild("Content/Halo/Content"));
  _skillChooseds.SetParent(FindChild("Content/Skill/Content"));
  CheckTemplate(_haloChooseeds.templatePath());
  CheckTemplate(_skillChooseds.templatePath());
  BindButton("Image", [this] { Close(); });
  BindButton("Content/Close", [this] { Close(); });
  Hide();
}

void BattleSkillWindow::Show(const std::vector<::ChooseSkill>& haloSkills,
                             const std::vector<::ChooseSkill>& chooseSkills) {
  // Every cell is hidden first; the missing ones are made.
  _haloChooseeds.Prepare(haloSkills.size());
  for (size_t i = 0; i < haloSkills.size() && i < _haloChooseeds.size(); ++i)
    _haloChooseeds[i]->Show(haloSkills[i]);
  _skillChooseds.Prepare(chooseSkills.size());
  for (size_t i = 0; i < chooseSkills.size() && i < _skillChooseds.size(); ++i) {
    _skillChooseds[i]->Show(chooseSkills[i]);
  }
  SetVisible(true);
}

void BattleSkillWindow::Close() {
  if (engine::Ref<Battle> battle = battle_screen::CurrentBattle()) battle->Continue();
  Hide();
}

void BattleSkillWindow::Hide() {
  SetVisible(false);
}
