#include "ui/battle/SkillState.h"

#include "data/SkillManager.h"
#include "ui/WindowManager.h"

void SkillState::Init() {
  _image = FindChild<engine::Image>("");
  BindButton("", [this] { SkillStateClick(); });
}

void SkillState::Show(int skillId, int lv) {
  _skillId = skillId;
  _lv = lv;
  if (_image) _image->SetSprite(SkillManager::Instance().SkillIcon(skillId));
}

void SkillState::SkillStateClick() {
  WindowManager::Instance().SkillDialog(_skillId, _lv);
}
