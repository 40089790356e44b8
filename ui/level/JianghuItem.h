#pragma once

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

// One region of the region list with its lock; a click opens the region, or says which wave
// unlocks it.
class JianghuItem : public UiComponent {
 public:
  void Init();
  void Show(int jianghuId);
  void Click();

 private:
  bool IsLocked() const;

  int _jianghuId = 0;
  engine::Ref<engine::Text> _jianghuText;
  engine::Ref<engine::GameObject> _lock;
};
