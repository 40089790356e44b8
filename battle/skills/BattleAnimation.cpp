/*
 * Drives one skill effect from binding to removal. SetBattle, Init and Load must run in that
 * order, because Load reads the battle's grid and the skill id. Update then advances the life
 * time, while LateUpdate moves the effect first and looks for damage second. A damage pass
 * collects units from the grid cells under the box, picks them by side and filters them by the
 * stamps in _hitStamps or by the group shared with the cast's other effects. End hands the effect
 * to the battle, which switches it off and queues it for destruction.
 */
#include "battle/skills/BattleAnimation.h"

#include <cmath>
#include <numbers>

#include "battle/loop/Battle.h"
#include "battle/units/BattleGrid.h"
#include "battle/units/BattleRole.h"
#include "data/AnimationManager.h"
#include "data/FloatToInt.h"
#include "data/SkillManager.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "foundation/UnityUtils.h"

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Turns p counter-clockwise about the origin: (1, 0) by 90 degrees becomes (0, 1).
engine::Vector2 Rotated(engine::Vector2 p, float degrees) {
  const float c = std::cos(degrees * kDegrees);
  const float s = std::sin(degrees * kDegrees);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The unit vector of v in the plane; zero when it is shorter than 0.00001.
engine::Vector2 UnitXY(engine::Vector2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Keeps the division below away from zero; callers that get the zero vector simply do not move.
  if (length < 0.00001f) return {};
  return {v.x / length, v.y / length};
}

// The direction's angle from +x in degrees, in [0, 360); 180 for a zero vector.
float DirectionAngle(engine::Vector3 direction) {
  const float angle = UnityUtils::VectorRotationAngle({}, direction);
  return angle >= 360.0f ? angle - 360.0f : angle;
}

void ShowNumber(engine::Vector3 at, DamageItemType type, int value) {
  BattleView::Current().ShowDamageItem(at, type, UnityUtils::DamageFormat(value));
}

}  // namespace

// ---- creation ----

void BattleAnimation::Init(const std::string& battleAnimationId, int animationId,
                           engine::Ref<BattleRole> battleRole, int skillId, int skillLv) {
  _battleAnimationId = battleAnimationId;
  _animationId = animationId;
  _battleRole = battleRole;
  _skillId = skillId;
  _skillLv = skillLv;
  _camp = Camp::我方;
  // The side is fixed here once. A charmed caster (魅惑) counts for the opposite side, so its
  // harmful effects hit its own camp, and a charm that starts or ends later does not change an
  // effect already in flight.
  if (battleRole)
    _camp = battleRole->BuffValue(BuffType::魅惑) > 0 ? battleRole->OppoCamp() : battleRole->Camp();
  _animationDamageType = SkillManager::Instance().LineDamageType(skillId);
  _hitStamps.Reset();
  _currentBattleGrid = nullptr;
  _animation = owner().GetComponentInChildren<engine::ClipPlayer>(true);
  const float s = AnimationManager::Instance().AnimationSize(animationId);
  // Corners of a square centred on the effect, in order around it: size 2 gives (-1, -1), (1, -1),
  // (1, 1), (-1, 1). GetBoxPoints keeps this order for the grid lookup.
  _points = {engine::Vector2{-s / 2, -s / 2}, {s / 2, -s / 2}, {s / 2, s / 2}, {-s / 2, s / 2}};
  const std::string& layer = AnimationManager::Instance().AnimationLayer(animationId);
  for (const engine::Ref<engine::SpriteRenderer>& sprite :
       owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprite->SetSortingLayer(layer);
  }
}

void BattleAnimation::Load(AnimationMoveType animationMoveType, WrapMode waWrapMode,
                           engine::Ref<BattleRole> targetBattleRole, engine::Vector3 fromPosition,
                           engine::Vector3 targetDirection, float speed, float angle, float range,
                           float animationTime, int damage, DamageType damageType, bool ableFantan,
                           int damagePre) {
  _animationMoveType = animationMoveType;
  _targetBattleRole = targetBattleRole;
  _hadTarget = static_cast<bool>(targetBattleRole);
  owner().SetPosition(fromPosition);
  // Taken at fromPosition, before a circling effect is moved to its orbit. Without a damage
  // interval, a pass runs only once the effect's cell differs from this one.
  _currentBattleGrid = CurrentCell();
  _targetDirection = targetDirection;
  _animationTime = animationTime;
  _speed = speed;
  _angle = angle;
  // Hundredths to world units: 250 becomes 2.5.
  _range = range / 100.0f;
  // The 64-bit product cannot overflow as an int product could, and the result is rounded up: 55
  // at 30 percent is 16.5, so 17.
  _damage = CeilToInt(static_cast<float>(static_cast<int64_t>(damage) * damagePre) / 100.0f);
  _damageType = damageType;
  // The timer starts full, so the first late tick already makes a damage pass instead of waiting
  // one interval.
  _damageIntervalTime = _currentDamageIntervalTime = SkillManager::Instance().DamageIntervalTime(_skillId);
  _ableFantan = ableFantan;
  StartClip(waWrapMode);
  switch (animationMoveType) {
    case AnimationMoveType::围绕单位:
      if (targetBattleRole) {
        // Places the effect on its orbit at once, so it is not seen at fromPosition: angle 0 with
        // _range 2 puts it 2 units to the right of the unit. Only z comes from fromPosition.
        const engine::Vector3 centre = targetBattleRole->Pos();
        owner().SetPosition({centre.x + std::cos(angle * kDegrees) * _range,
                             centre.y + std::sin(angle * kDegrees) * _range, fromPosition.z});
      }
      if (_battleRole) FaceTowards(_battleRole->Pos());
      break;
    case AnimationMoveType::方向移动:
      // Only this motion sets _rotationAngle, which turns the damage box in GetBoxPoints.
      // FaceTowards turns the object alone and leaves the box angle as it is.
      _rotationAngle = DirectionAngle(targetDirection);
      owner().SetLocalRotationZ(_rotationAngle);
      break;
    case AnimationMoveType::目标移动:
      if (targetBattleRole) FaceTowards(targetBattleRole->Pos());
      break;
    case AnimationMoveType::固定位置:
    case AnimationMoveType::跟随单位:
      break;
  }
}

// Remembers the clip's name because PlayerCycle needs it to ask whether the clip is over. With no
// current clip the first one in the list is used; with no clip at all nothing plays.
void BattleAnimation::StartClip(WrapMode waWrapMode) {
  if (!_animation) return;
  _clipName = std::string(_animation->currentName());
  if (_clipName.empty() && !_animation->clips().empty()) _clipName = _animation->clips().front().name;
  if (_clipName.empty()) return;
  _animation->Play(_clipName);
  _animation->SetLoop(_clipName, waWrapMode == WrapMode::Loop);
}

// ---- ticks ----

bool BattleAnimation::IsBattlePaused() const {
  return _battle && _battle->IsPause();
}

void BattleAnimation::Update() {
  if (_ended || IsBattlePaused()) return;
  PlayerCycle();
}

void BattleAnimation::LateUpdate() {
  if (_ended || IsBattlePaused()) return;
  // Moving comes first so that the box is tested where the effect stands in this frame.
  AnimationMove();
  // An effect that has just ended deals nothing more.
  if (!_ended) AnimationDamageDetection();
}

void BattleAnimation::PlayerCycle() {
  _currentAnimationTime += engine::Time::deltaTime();
  // A positive _animationTime decides the end by the clock, whatever the clip does; otherwise the
  // effect lasts until its clip has played out.
  if (_animationTime > 0) {
    if (_currentAnimationTime >= _animationTime) End();
  } else if (AnimationManager::PlayOver(_animation.get(), _clipName)) {
    End();
  }
}

void BattleAnimation::End() {
  // The battle also has to take the effect out of its group and queue it, so this is the normal
  // way. An effect without a battle can only stop itself and hide.
  if (_battle) {
    _battle->RemoveBattleAnimation(engine::RefTo(this));
  } else {
    MarkEnded();
    owner().SetActive(false);
  }
}

// ---- movement ----

void BattleAnimation::AnimationMove() {
  const float dt = engine::Time::deltaTime();
  switch (_animationMoveType) {
    case AnimationMoveType::跟随单位:
      // Tested before Pos() is read; the early return also skips the range check below.
      if (UnityUtils::IsDisappear(_targetBattleRole, true)) {
        End();
        return;
      }
      owner().SetPosition(_targetBattleRole->Pos());
      break;
    case AnimationMoveType::围绕单位:
      // _speed is in degrees per second here, and the falling angle circles clockwise with y up:
      // speed 90 over 0.1 s takes off 9 degrees.
      _angle -= _speed * dt;
      if (UnityUtils::IsDisappear(_targetBattleRole, true)) {
        End();
        return;
      }
      MoveAround();
      break;
    case AnimationMoveType::方向移动: {
      const engine::Vector3 pos = owner().position();
      // The direction is the one given to Load, so the path stays straight even if the unit aimed
      // at moves away.
      owner().SetPosition(
          {pos.x + _targetDirection.x * dt * _speed, pos.y + _targetDirection.y * dt * _speed, 0});
      break;
    }
    case AnimationMoveType::目标移动:
      // A homing effect whose unit has been destroyed has nothing left to reach.
      if (_hadTarget && !_targetBattleRole) {
        End();
        return;
      }
      MoveToTarget(dt);
      break;
    case AnimationMoveType::固定位置:
      break;
  }
  const engine::Vector3 pos = owner().position();
  // Checked for every motion that gets this far, fixed effects included, so an effect that has
  // left the grid does not live on unseen.
  if (_battle && !_battle->InGridRange(pos.x, pos.y, 1)) End();
}

// Computes the place afresh from the unit's current position instead of stepping along the circle,
// so the orbit follows a walking unit and its radius does not drift.
void BattleAnimation::MoveAround() {
  const engine::Vector3 centre = _targetBattleRole->Pos();
  const float z = owner().position().z;
  owner().SetPosition(
      {centre.x + std::cos(_angle * kDegrees) * _range, centre.y + std::sin(_angle * kDegrees) * _range, z});
  FaceTowards(centre);
}

void BattleAnimation::MoveToTarget(float dt) {
  const engine::Vector3 pos = owner().position();
  engine::Vector2 direction;
  // The target is null here only when the effect was loaded without one, since AnimationMove has
  // already ended those that lost theirs. Reaching the unit ends nothing here; that is left to the
  // collision hit or the life time.
  if (_targetBattleRole) {
    const engine::Vector3 target = _targetBattleRole->Pos();
    direction = UnitXY({target.x - pos.x, target.y - pos.y});
    FaceTowards(target);
  } else {
    // Away from the field's centre; at the very centre it stays.
    direction = UnitXY(pos.xy());
  }
  owner().SetPosition({pos.x + direction.x * dt * _speed, pos.y + direction.y * dt * _speed, 0});
}

void BattleAnimation::FaceTowards(engine::Vector3 point) {
  owner().SetLocalRotationZ(UnityUtils::VectorRotationAngle(owner().position(), point));
}

// ---- damage ----

const BattleGrid* BattleAnimation::CurrentCell() const {
  return _battle ? _battle->PositionInGrid(owner().position()) : nullptr;
}

void BattleAnimation::AnimationDamageDetection() {
  _currentDamageIntervalTime += engine::Time::deltaTime();
  if (_animationDamageType == AnimationDamageType::无伤害 || !_battle) return;
  // A positive interval takes precedence over the damage kind: the collision and cell-change
  // branches below run only without one.
  if (_damageIntervalTime > 0) {
    if (_currentDamageIntervalTime >= _damageIntervalTime) {
      // Forgets earlier hits before the new pass, otherwise FilterHit would keep skipping units
      // hit in the last interval.
      ClearDamaged();
      DamageToBattleRoles();
      // Subtracting keeps the remainder, so the rhythm does not drift. With interval 0.5 and ticks
      // of 0.3 the timer goes 0.8, hit, 0.3, then 0.6, hit, 0.1. There is at most one pass per
      // tick.
      _currentDamageIntervalTime -= _damageIntervalTime;
    }
    return;
  }
  if (_animationDamageType == AnimationDamageType::碰撞目标) {
    DetectCollisionTarget();
    return;
  }
  const BattleGrid* cell = CurrentCell();
  // While the effect stays in the same cell nothing is dealt; each change of cell gives one pass.
  if (cell == _currentBattleGrid) return;
  DamageToBattleRoles();
  _currentBattleGrid = cell;
}

void BattleAnimation::DetectCollisionTarget() {
  const std::vector<engine::Ref<BattleRole>>& hits = HitBattleRoles();
  if (hits.empty()) return;
  // Nearest to the caster; once the caster has left the field, nearest to the effect itself.
  const engine::Vector3 from =
      UnityUtils::IsDisappear(_battleRole, false) ? owner().position() : _battleRole->Pos();
  engine::Ref<BattleRole> nearest;
  float best = 0;
  for (const engine::Ref<BattleRole>& unit : hits) {
    const engine::Vector3 d = unit->Pos() - from;
    // Squared distances are enough to compare, so no root is taken: offsets 3 and 4 give 25.
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    // The strict comparison keeps the first unit in cell order when two are equally near.
    if (!nearest || distance < best) {
      nearest = unit;
      best = distance;
    }
  }
  HitCollisionTarget(nearest);
  End();
}

// The short form of DamageOne for a single collision: no stamps, critical hit, damage reduction,
// DefSkill, lifesteal or reflection. The debuff is added even when the amount is zero or 重伤 blocks
// the heal.
void BattleAnimation::HitCollisionTarget(engine::Ref<BattleRole> unit) {
  switch (_damageType) {
    case DamageType::RecoverDamage:
      if (_damage > 0 && unit->BuffValue(BuffType::重伤) <= 0) {
        ShowNumber(unit->Pos(), DamageItemType::恢复, _damage);
        unit->AddHp(_damage, _battleRole);
      }
      break;
    case DamageType::TrueDamage:
      if (_damage > 0) {
        ShowNumber(unit->Pos(), DamageItemType::真实伤害, _damage);
        unit->AddHp(-_damage, _battleRole);
      }
      break;
    case DamageType::NormalDamage: {
      const float value = static_cast<float>(
          _battle->DamageValue(static_cast<float>(_damage), _battle->RelativeDef(_battleRole, unit)));
      const int a = _battle->StackingDamage(_battleRole, unit, value);
      if (a > 0) {
        ShowNumber(unit->Pos(), DamageItemType::伤害, a);
        unit->AddHp(-a, _battleRole);
      }
      break;
    }
  }
  AddDebuff(unit);
}

const std::vector<engine::Ref<BattleRole>>& BattleAnimation::HitBattleRoles() {
  // The list is a reused member, so a reference from an earlier call shows the new content from
  // here on.
  _hitBattleRoles.clear();
  if (!_battle) return _hitBattleRoles;
  const std::array<engine::Vector2, 4> corners = GetBoxPoints();
  auto at = [](engine::Vector2 p) { return engine::Vector3{p.x, p.y, 0}; };
  _battle->RectangleGrids(at(corners[0]), at(corners[1]), at(corners[2]), at(corners[3]), _hitCells);
  const bool heals = _damageType == DamageType::RecoverDamage;
  for (const BattleGrid* cell : _hitCells) {
    for (const engine::Ref<BattleRole>& unit : cell->BattleRoles) {
      if (UnityUtils::IsDisappear(unit, true)) continue;
      // One test serves both cases: a heal keeps units whose camp equals _camp, and other damage
      // kinds keep those whose camp differs.
      if ((unit->Camp() == _camp) == heals) _hitBattleRoles.push_back(unit);
    }
  }
  return _hitBattleRoles;
}

std::array<engine::Vector2, 4> BattleAnimation::GetBoxPoints() const {
  const engine::Vector2 centre = owner().position().xy();
  std::array<engine::Vector2, 4> corners;
  // Rotates about the effect's own centre before shifting: the offset (1, -1) turned by 90 degrees
  // becomes (1, 1).
  for (size_t i = 0; i < corners.size(); ++i) corners[i] = centre + Rotated(_points[i], _rotationAngle);
  return corners;
}

void BattleAnimation::DamageToBattleRoles() {
  const std::vector<engine::Ref<BattleRole>>& hits = HitBattleRoles();
  _hitStamps.BeginDetection();
  // By index: a reflected cast adds effects to the field, never units to this list.
  for (size_t i = 0; i < hits.size(); ++i) {
    const engine::Ref<BattleRole> unit = hits[i];
    // The list was built before the first hit, and an earlier hit in this pass may have destroyed
    // the unit since.
    if (!unit) continue;
    const HitSlot slot = _battle->HitSlotOf(*unit);
    // Must be read before MarkUnderBox, so that it tells about the previous pass. The mark is set
    // for filtered units too, or a unit that stays under the box would look like a new contact
    // next time.
    const bool wasUnderBox = _hitStamps.WasUnderBox(slot);
    _hitStamps.MarkUnderBox(slot);
    if (FilterHit(slot, wasUnderBox)) continue;
    DamageOne(unit, slot);
  }
}

// True means skip. 仅一次 asks the cast's group, so a hit by one member counts for its siblings, and
// without an open group nothing is skipped. 时间间隔 skips until ClearDamaged, 每次碰撞 skips until the
// unit has missed a pass, and other kinds hit in every pass.
bool BattleAnimation::FilterHit(HitSlot unit, bool wasUnderBox) const {
  switch (_animationDamageType) {
    case AnimationDamageType::仅一次: {
      const OneDamageGroup* group = _battle->Group(_group);
      return group && !group->AbleOneDamage(unit);
    }
    case AnimationDamageType::时间间隔:
      return _hitStamps.IsDamaged(unit);
    case AnimationDamageType::每次碰撞:
      return wasUnderBox;
    default:
      return false;
  }
}

void BattleAnimation::DamageOne(const engine::Ref<BattleRole>& unit, HitSlot slot) {
  int damage = 0;
  bool critical = false;
  switch (_damageType) {
    case DamageType::RecoverDamage:
      // Stamped even if 重伤 blocks the heal below, so the unit still counts as hit for this effect
      // and its group.
      AddDamaged(slot);
      if (_damage > 0 && unit->BuffValue(BuffType::重伤) <= 0) {
        ShowNumber(unit->Pos(), DamageItemType::恢复, _damage);
        unit->AddHp(_damage, _battleRole);
      }
      AddDebuff(unit);
      Reflect(unit);
      return;
    // Takes the amount without defence, stacking or critical hit, but still goes through the
    // reduction and DefSkill below.
    case DamageType::TrueDamage:
      AddDamaged(slot);
      damage = _damage;
      break;
    case DamageType::NormalDamage: {
      const float value = static_cast<float>(
          _battle->DamageValue(static_cast<float>(_damage), _battle->RelativeDef(_battleRole, unit)));
      damage = _battle->StackingDamage(_battleRole, unit, value);
      // The effect can outlive its caster, so the caster is tested before its passives are read.
      if (!UnityUtils::IsDisappear(_battleRole, true) &&
          UnityUtils::IsInRate(_battleRole->PassiveValue(PassiveType::技能暴击))) {
        // The factor is the caster's power minus the unit's resistance: 2.0 - 0.5 turns 101 into
        // 151.5, rounded up to 152.
        damage =
            CeilToInt((_battleRole->CirclePower() - unit->CirclePowerDef()) * static_cast<float>(damage));
        critical = true;
      }
      AddDamaged(slot);
      break;
    }
  }
  const int reduction = unit->PassiveValue(PassiveType::受到技能伤害减少);
  // The part taken off is rounded up, in the unit's favour: 250 with 15 percent loses 38, not
  // 37.5, and leaves 212.
  damage -= CeilToInt(static_cast<float>(static_cast<int64_t>(damage) * reduction) / 100.0f);
  const int dealt = _battle->DefSkill(_battleRole, unit, damage, _damageType, critical);
  if (dealt > 0 && !UnityUtils::IsDisappear(_battleRole, false)) {
    // Both passives add up and work on what DefSkill reports, not on the amount sent in: 10 and 5
    // percent of 90 is 13.5, so a heal of 14.
    const int lifesteal =
        _battleRole->PassiveValue(PassiveType::技能吸血) + _battleRole->PassiveValue(PassiveType::全能吸血);
    const int heal = CeilToInt(static_cast<float>(static_cast<int64_t>(dealt) * lifesteal) / 100.0f);
    if (heal > 0) {
      _battleRole->AddHp(heal, nullptr);
      ShowNumber(_battleRole->Pos(), DamageItemType::恢复, heal);
    }
  }
  // Both calls test the unit again, since the damage above may have destroyed it.
  AddDebuff(unit);
  Reflect(unit);
}

void BattleAnimation::AddDebuff(const engine::Ref<BattleRole>& unit) const {
  if (!unit) return;
  std::optional<Buff> buff = SkillManager::Instance().GetBuff(_skillId, _skillLv);
  // A skill without a buff at this level, with kind 无 or with no time left adds nothing.
  if (buff && buff->Bufftype != BuffType::无 && buff->RemainingTime > 0) unit->AddBuff(*buff);
}

void BattleAnimation::Reflect(const engine::Ref<BattleRole>& unit) {
  if (!_ableFantan || !unit || !_battle) return;
  const int reflect = unit->PassiveValue(PassiveType::技能反弹);
  // The struck unit becomes the caster of the same skill at the same level, with its passive's
  // value as the last argument. Effects loaded without ableFantan never get here.
  if (reflect > 0) _battle->ReleaseSkill(unit, _skillId, _skillLv, true, false, reflect);
}

void BattleAnimation::AddDamaged(HitSlot unit) {
  // A unit already in the effect's own list is not reported to the group a second time.
  if (!_hitStamps.AddDamaged(unit)) return;
  if (OneDamageGroup* group = _battle->Group(_group)) group->AddDamaged(unit);
}

void BattleAnimation::ClearDamaged() {
  // The group is cleared first, because the loop reads the list that the last line empties. Only
  // units this effect has hit are released.
  if (OneDamageGroup* group = _battle->Group(_group)) {
    for (HitSlot unit : _hitStamps.Damaged()) group->RemoveDamaged(unit);
  }
  _hitStamps.ClearDamaged();
}
