#include "ui/battle/BattleSkillItem.h"

#include <string>

#include "data/SkillManager.h"
#include "ui/WindowManager.h"

void BattleSkillItem::Init() {
  _skillId = 0;
  _skillIcon = FindChild<engine::Image>("SkillIcon");
  _lv = FindChild<engine::Text>("Count");
  _lock = FindChild("Lock");
  BindButton("", [this] { SkillShow(); });
  Hide();
}

void BattleSkillItem::Hide() {
  if (_skillIcon) _skillIcon->owner().SetActive(false);
  if (_lock) _lock->SetActive(false);
  if (_lv) _lv->owner().SetActive(false);
}

void BattleSkillItem::Show(int skillId, int level, bool isLock) {
  _skillId = skillId;
  _level = level;
  if (_lv) {
    _lv->SetText("Lv" + std::to_string(level));
    _lv->owner().SetActive(true);
  }
  if (_skillIcon) {
    _skillIcon->SetSprite(SkillManager::Instance().SkillIcon(skillId));
    _skillIcon->owner().SetActive(true);
  }
  if (_lock) _lock->SetActive(isLock);
}

void BattleSkillItem::SkillShow() {
  if (_skillId != 0) WindowManager::Instance().SkillDialog(_skillId, _level);
}
