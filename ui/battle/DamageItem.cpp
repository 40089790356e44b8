#include "ui/battle/DamageItem.h"

#include <algorithm>

#include "data/ColorManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BattleWindow.h"

namespace {

// Parked widgets wait here, above the screen, so that reusing one costs a move.
constexpr engine::Vector3 kParked{0, 10000, 0};

}  // namespace

void DamageItem::Init(engine::Ref<BattleWindow> window) {
  _window = window;
  _rectTransform = FindChild<engine::RectTransform>("");
  _text = FindChild<engine::Text>("");
  _isRunning = false;
}

float DamageItem::ScaleOf(DamageItemType damageItemType) {
  switch (damageItemType) {
    case DamageItemType::暴击:
      return 1.4f;
    case DamageItemType::恢复:
    case DamageItemType::溅射:
      return 0.8f;
    case DamageItemType::闪避:
    case DamageItemType::格挡:
    case DamageItemType::反弹:
    case DamageItemType::援助:
    case DamageItemType::反击:
    case DamageItemType::操控:
      return 0.6f;
    default:
      return 1;
  }
}

void DamageItem::Show(engine::Vector3 screen, DamageItemType damageItemType, std::string_view value) {
  // Jitter is only shown, so it draws from the cosmetic stream.
  const int r = engine::CosmeticRandom().Range(-10, 10);
  _x = screen.x + static_cast<float>(r);
  Place(screen.y);
  _runTime = 0;
  _isRunning = true;
  _originY = screen.y;
  _targetY = screen.y + kRise;
  _intervalTime = damageItemType == DamageItemType::恢复 ? kHealLifetime : kLifetime;
  const float scale = ScaleOf(damageItemType);
  owner().SetLocalScale({scale, scale, 1});
  if (_text) {
    _text->AssignText(value);
    _text->SetColor({1, 1, 1, 1});
    _text->SetGradientPreset(ColorManager::Instance().GetColorGradient(damageItemType));
  }
}

void DamageItem::Update() {
  if (!_isRunning || battle_screen::BattlePaused()) return;
  const float t = std::clamp(_runTime / _intervalTime, 0.0f, 1.0f);
  Place(_originY + (_targetY - _originY) * t);
  if (_text) _text->SetColor({1, 1, 1, (_intervalTime * 1.2f - _runTime) / _intervalTime});
  _runTime += engine::Time::deltaTime();
  if (_runTime >= _intervalTime && _window) _window->RecycleDamageItem(engine::RefTo(this));
}

void DamageItem::Place(float y) {
  if (_window) {
    _window->DamagePlacement().Place(owner(), {_x, y});
  } else {
    owner().SetPosition({_x, y, 0});
  }
}

void DamageItem::Park() {
  _isRunning = false;
  owner().SetPosition(kParked);
}
