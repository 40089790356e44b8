#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

class BattleWindow;

// One floating number or word: it rises 80 px over its lifetime and fades, then goes back to the
// battle screen's pool. It stands still while the battle is paused.
class DamageItem : public UiComponent {
 public:
  static constexpr float kRise = 80;
  static constexpr float kLifetime = 1;
  static constexpr float kHealLifetime = 0.8f;

  // window: the pool the number returns to when its time is up.
  void Init(engine::Ref<BattleWindow> window);
  // screen: pixels from the lower left.
  void Show(engine::Vector3 screen, DamageItemType damageItemType, std::string_view value);
  void Update() override;
  // Off screen and not running.
  void Park();

  bool IsRunning() const { return _isRunning; }
  float RunTime() const { return _runTime; }
  float IntervalTime() const { return _intervalTime; }

  static float ScaleOf(DamageItemType damageItemType);

 private:
  void Place(float y);

  engine::Ref<BattleWindow> _window;
  engine::Ref<engine::RectTransform> _rectTransform;
  float _runTime = 0;
  bool _isRunning = false;
  // Screen x, fixed for the number's life.
  float _x = 0;
  float _originY = 0;
  float _targetY = 0;
  engine::Ref<engine::Text> _text;
  float _intervalTime = kLifetime;
};
