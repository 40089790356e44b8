#pragma once

#include "data/GameEnums.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "ui/UiComponent.h"

// A status icon over a unit, one per kind the unit holds; it pulses between half and 0.8 of its
// size, a second each way.
class BattleWindow;

class DebuffItem : public UiComponent {
 public:
  // window: whose layer the icon is placed in.
  void Init(engine::Ref<BattleWindow> window);
  // pos: world position of the unit.
  void Refresh(engine::Vector3 pos, BuffType buffType);
  // Off screen, the pulse restarted.
  void Park();

  float RunTime() const { return _runTime; }

 private:
  engine::Ref<BattleWindow> _window;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::RectTransform> _rect;
  float _runTime = 0;
  bool _amplify = false;
  // The kind whose picture the image holds, so the picture is looked up only when it changes.
  BuffType _shownType{};
  bool _hasShown = false;
};
