#include "ui/battle/SkillChoosed.h"

#include <string>

#include "data/SkillManager.h"
#include "ui/WindowManager.h"

void SkillChoosed::Init() {
  _image = FindChild<engine::Image>("");
  _text = FindChild<engine::Text>("Text");
  BindButton("", [this] { ItemClick(); });
}

void SkillChoosed::Show(const ::ChooseSkill& chooseSkill) {
  _chooseSkill = chooseSkill;
  if (_image) _image->SetSprite(SkillManager::Instance().SkillIcon(chooseSkill.skillId));
  if (_text) _text->SetText(std::to_string(chooseSkill.lv));
  owner().SetActive(true);
}

void SkillChoosed::Hide() {
  owner().SetActive(false);
}

void SkillChoosed::ItemClick() {
  WindowManager::Instance().Dialog(SkillManager::Instance().SkillName(_chooseSkill.skillId) + " + " +
                                   std::to_string(_chooseSkill.lv));
}
