#pragma once

#include <array>

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "ui/UiComponent.h"

// The weapon-family badge: one child per family, at most one shown.
class AtkTypeUI : public UiComponent {
 public:
  void Init();
  // A value that names no family shows no badge.
  void Show(AtkType atkType);
  void HideAll();

 private:
  engine::Ref<engine::GameObject> _quan;
  engine::Ref<engine::GameObject> _jian;
  engine::Ref<engine::GameObject> _dao;
  engine::Ref<engine::GameObject> _gun;
  engine::Ref<engine::GameObject> _anqi;
  engine::Ref<engine::GameObject> _qimen;
  engine::Ref<engine::GameObject> _yishu;

  std::array<engine::Ref<engine::GameObject>*, 7> Badges();
};
