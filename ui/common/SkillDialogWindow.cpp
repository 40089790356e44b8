/*
 * Fills and opens a skill's detail panel, which starts hidden.
 */
#include "ui/common/SkillDialogWindow.h"

#include <string>

#include "data/SkillManager.h"

void SkillDialogWindow::Init() {
  _skillIcon = FindChild<engine::Image>("Content/SkillIcon");
  _skillName = FindChild<engine::Text>("Content/SkillName");
  _skillDesc = FindChild<engine::Text>("Content/SkillDesc");
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/CloseBtn", [this] { Hide(); });
  Hide();
}

void SkillDialogWindow::Show(int skillId, int skillLv) {
  const SkillManager& skills = SkillManager::Instance();
  // Returns before anything changes, so an unknown skill leaves a hidden window hidden and an open
  // one on its previous skill.
  if (!skills.HasSkill(skillId)) return;
  if (_skillIcon) _skillIcon->SetSprite(skills.SkillIcon(skillId));
  std::string name = skills.SkillName(skillId);
  // Level 3 adds " Lv3" to the name; level 1 or lower adds nothing.
  if (skillLv >= 2) name += " Lv" + std::to_string(skillLv);
  if (_skillName) _skillName->SetText(name);
  if (_skillDesc) _skillDesc->SetText(skills.SkillDesc(skillId, skillLv));
  SetVisible(true);
}

void SkillDialogWindow::Hide() {
  SetVisible(false);
}
