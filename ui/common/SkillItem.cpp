/*
 * Shows a skill slot and, on a click, runs the action stored by the latest Show.
 */
#include "ui/common/SkillItem.h"

#include "data/SkillManager.h"

void SkillItem::Init() {
  _skillId = 0;
  _skillIcon = FindChild<engine::Image>("SkillIcon");
  _lock = FindChild("Lock");
  BindButton("", [this] { SkillShow(); });
}

void SkillItem::Show(int skilleId, bool isLock, Action action) {
  _action = std::move(action);
  _skillId = skilleId;
  if (_skillIcon) {
    // An id of 0 or less is an empty slot: the icon is hidden and not looked up, but the slot
    // stays visible.
    _skillIcon->owner().SetActive(_skillId > 0);
    if (_skillId > 0) _skillIcon->SetSprite(SkillManager::Instance().SkillIcon(_skillId));
  }
  if (_lock) _lock->SetActive(isLock);
  SetVisible(true);
}

void SkillItem::SkillShow() {
  if (_action && SkillManager::Instance().HasSkill(_skillId)) _action();
}
