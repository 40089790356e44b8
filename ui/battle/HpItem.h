#pragma once

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "ui/UiComponent.h"

class BattleRole;
class BattleWindow;

// A unit's health bar, placed over the unit's HP anchor by the unit itself every frame.
class HpItem : public UiComponent {
 public:
  static constexpr engine::Vector2 kHeroSize{80, 13};
  static constexpr engine::Vector2 kSmallSize{60, 8};

  // window: whose layer the bar is placed in.
  void Init(engine::Ref<BattleWindow> window);
  void Refresh(const BattleRole& battleRole);
  // Off screen; the unit it showed is forgotten.
  void Park();

  engine::Ref<const BattleRole> Shown() const { return _battleRole; }

 private:
  engine::Ref<BattleWindow> _window;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Image> _value;
  engine::Ref<const BattleRole> _battleRole;
};
