#pragma once

#include <string_view>

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/UiComponent.h"

class BattleRole;
class BattleWindow;

// A skill name over the unit that used it: it follows the unit for 1.5 s, fading over the second
// half, and goes at once when the unit dies. It stands still while the battle is paused.
class BattleSkillUI : public UiComponent {
 public:
  // Above the unit's HP anchor, in pixels.
  static constexpr float kLift = 20;
  static constexpr float kPadding = 70;
  static constexpr float kHeight = 40;

  // window: the pool the label returns to.
  void Init(engine::Ref<BattleWindow> window);
  void Show(const BattleRole& battleRole, std::string_view skillName);
  void Update() override;
  // Hidden, not running.
  void Park();

  bool IsRunning() const { return _isRunning; }
  float RunTime() const { return _runTime; }

 private:
  void Follow(const BattleRole& battleRole);
  void Recycle();

  engine::Ref<BattleWindow> _window;
  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _skillName;
  engine::Ref<const BattleRole> _battleRole;
  float _runTime = 0;
  bool _isRunning = false;
};
