#pragma once

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// A skill slot of the unit detail: icon, level and a lock for a summoning skill a clone cannot
// use. A tap shows the skill's description.
class BattleSkillItem : public UiComponent {
 public:
  void Init();
  void Show(int skillId, int level, bool isLock);
  // Hides the icon, the lock and the level; the slot keeps its last skill.
  void Hide();
  void SkillShow();

 private:
  int _skillId = 0;
  int _level = 0;
  engine::Ref<engine::Image> _skillIcon;
  engine::Ref<engine::Text> _lv;
  engine::Ref<engine::GameObject> _lock;
};
