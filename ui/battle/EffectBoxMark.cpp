#include "ui/battle/EffectBoxMark.h"

#include <cmath>
#include <numbers>

#include "battle/skills/BattleAnimation.h"
#include "engine/GameObject.h"

namespace {

constexpr engine::Color kOwnSide{0.18f, 0.49f, 0.88f, 0.55f};
constexpr engine::Color kEnemySide{0.88f, 0.22f, 0.18f, 0.55f};

}  // namespace

void EffectBoxMark::LateUpdate() {
  engine::Ref<engine::GameObject> root = owner().parent();
  if (!root) return;
  if (!_animation) {
    _animation = root->GetComponent<BattleAnimation>();
    _box = GetComponent<engine::SpriteRenderer>();
    _effect = root->GetComponent<engine::SpriteRenderer>();
  }
  if (!_animation || !_box) return;
  const std::array<engine::Vector2, 4> corners = _animation->GetBoxPoints();
  const engine::Vector2 edge = corners[1] - corners[0];
  const float side = std::sqrt(edge.x * edge.x + edge.y * edge.y);
  const float angle = std::atan2(edge.y, edge.x) * 180 / std::numbers::pi_v<float>;
  owner().SetLocalRotationZ(angle - root->localRotationZ());
  const engine::Vector3 rootScale = root->localScale();
  const float sx = rootScale.x != 0 ? rootScale.x : 1;
  const float sy = rootScale.y != 0 ? rootScale.y : 1;
  owner().SetLocalScale({side / kPictureSide / sx, side / kPictureSide / sy, 1});
  // The camp is the side the caster fights for: its effect hurts the other one.
  _box->SetColor(_animation->GetCamp() == Camp::我方 ? kOwnSide : kEnemySide);
  if (_effect) _box->SetSortingOrder(_effect->sortingOrder() - 1);
}
