#include "ui/battle/HaloChooseed.h"

#include <string>

#include "data/SkillManager.h"
#include "ui/WindowManager.h"

void HaloChooseed::Init() {
  _image = FindChild<engine::Image>("");
  _text = FindChild<engine::Text>("Text");
  BindButton("", [this] { ItemClick(); });
}

void HaloChooseed::Show(const ::ChooseSkill& chooseSkill) {
  _chooseSkill = chooseSkill;
  if (_image) _image->SetSprite(SkillManager::Instance().SkillIcon(chooseSkill.skillId));
  if (_text) _text->SetText("Lv" + std::to_string(chooseSkill.lv));
  owner().SetActive(true);
}

void HaloChooseed::Hide() {
  owner().SetActive(false);
}

void HaloChooseed::ItemClick() {
  WindowManager::Instance().SkillDialog(_chooseSkill.skillId, _chooseSkill.lv);
}
