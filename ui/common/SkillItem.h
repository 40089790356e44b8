#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "ui/UiComponent.h"

// A skill slot: the skill's icon and a lock mark; a click runs the slot's action for a skill the
// catalogue holds (the screens pass actions that open the skill detail).
class SkillItem : public UiComponent {
 public:
  using Action = std::function<void()>;

  void Init();
  void Show(int skilleId, bool isLock, Action action);
  void SkillShow();

  int skillId() const { return _skillId; }

 private:
  int _skillId = 0;
  engine::Ref<engine::Image> _skillIcon;
  engine::Ref<engine::GameObject> _lock;
  Action _action;
};
