#pragma once

#include <array>

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "ui/UiComponent.h"

// The gender badge: one child per gender, at most one shown.
class GenderTypeUI : public UiComponent {
 public:
  void Init();
  // A value that names no gender shows no badge.
  void Show(Gender genderType);
  void HideAll();

 private:
  engine::Ref<engine::GameObject> _nan;
  engine::Ref<engine::GameObject> _nv;
  engine::Ref<engine::GameObject> _kui;

  std::array<engine::Ref<engine::GameObject>*, 3> Badges();
};
