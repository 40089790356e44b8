#include "ui/level/RoleExperienceItem.h"

#include <string>

#include "data/RoleManager.h"
#include "engine/RectTransform.h"

namespace {

constexpr float kPortraitRise = 0.8f;

// A level that needs nothing to leave is shown full rather than divided by zero.
float Fill(int value, int maxValue) {
  if (maxValue <= 0) return 1;
  return static_cast<float>(value) / static_cast<float>(maxValue);
}

}  // namespace

void RoleExperienceItem::Init() {
  _roleImage = FindChild<engine::Image>("RoleImage");
  _newExperienceImage = FindChild<engine::Image>("Experience/Value1");
  _experienceImage = FindChild<engine::Image>("Experience/Value2");
  _experienceText = FindChild<engine::Text>("ExperienceText");
  _levelUp = FindChild("LevelUp");
}

void RoleExperienceItem::Show(const BattleRoleExperience& e) {
  if (_roleImage) {
    _roleImage->SetSprite(RoleManager::Instance().RoleSprite(e.roleId));
    _roleImage->SetNativeSize();
    if (engine::RectTransform* rect = _roleImage->owner().rectTransform())
      rect->SetAnchoredPosition({0, kPortraitRise * rect->size().y});
  }
  if (_newExperienceImage) _newExperienceImage->SetFillAmount(Fill(e.newExperience, e.maxExperience));
  if (_experienceImage) _experienceImage->SetFillAmount(Fill(e.experience, e.maxExperience));
  if (_experienceText) {
    std::string text = "exp + " + std::to_string(e.newExperience - e.experience);
    if (e.isLevelUp) text += "\n<color=#c3580b>等级提升</color>";
    _experienceText->SetText(text);
  }
  if (_levelUp) _levelUp->SetActive(e.isLevelUp);
  SetVisible(true);
}

void RoleExperienceItem::Hide() {
  SetVisible(false);
}
