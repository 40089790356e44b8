#include "ui/battle/ChooseSkillItem.h"

#include <any>
#include <string>

#include "data/SkillManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"

void ChooseSkillItem::Init() {
  _icon = FindChild<engine::Image>("SkillIcon");
  _skillName = FindChild<engine::Text>("SkillName");
  _text = FindChild<engine::Text>("Text");
  BindButton("", [this] { ResetBtn(); });
}

void ChooseSkillItem::Show(const ::ChooseSkill& chooseSkill) {
  _chooseSkill = chooseSkill;
  const SkillManager& skills = SkillManager::Instance();
  // The pick sets the chosen level to lv; the holders' skill then stands one above it.
  const int next = chooseSkill.lv + 1;
  if (_icon) _icon->SetSprite(skills.SkillIcon(chooseSkill.skillId));
  if (_skillName) _skillName->SetText(skills.SkillName(chooseSkill.skillId) + " Lv" + std::to_string(next));
  if (_text) _text->SetText(skills.SkillDesc(chooseSkill.skillId, next));
  owner().SetActive(true);
}

void ChooseSkillItem::ResetBtn() {
  EventManager::Instance().Emit(EventText::ChooseSkillItem, std::any(_chooseSkill));
}
