#include "ui/battle/BuffState.h"

#include "data/SkillManager.h"
#include "ui/WindowManager.h"

void BuffState::Init() {
  _icon = FindChild<engine::Image>("");
  BindButton("", [this] { BuffStateClick(); });
}

void BuffState::Show(BuffType buffType, int value) {
  _buffType = buffType;
  _value = value;
  if (_icon) _icon->SetSprite(SkillManager::Instance().BuffSprite(buffType));
}

void BuffState::BuffStateClick() {
  WindowManager::Instance().Dialog(SkillManager::BuffDesc(_buffType, _value));
}
