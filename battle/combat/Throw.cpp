/*
 * Flies a reusable projectile at a target and settles what happens on arrival. Load arms and shows
 * the hidden object, then Update moves it each frame and lets HitUpdate test for a hit. HitTarget
 * tries rebound first, then block, then deals damage through Battle, and either bounces on or
 * hands the projectile back with Recycle. The shooter in _battleRole stays the same through
 * rebounds and bounces; just the target changes.
 */
#include "battle/combat/Throw.h"

#include <cmath>

#include "battle/combat/BattleCombatShow.h"
#include "battle/loop/Battle.h"
#include "battle/units/BattleRole.h"
#include "data/FloatToInt.h"
#include "data/ThrowManager.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "foundation/Param.h"
#include "foundation/UnityUtils.h"

using engine::Ref;

namespace {

constexpr float kHitDistance = 0.1f;
constexpr float kBounceRange = 1.5f;
constexpr float kBounceDamage = 0.8f;

}  // namespace

void Throw::Init(Ref<Battle> battle) {
  _battle = battle;
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  Hide();
}

void Throw::Hide() {
  owner().SetActive(false);
}

void Throw::Load(Ref<BattleRole> battleRole, Ref<BattleRole> targetBattleRole, int damagePre, bool isFenlie,
                 std::optional<InvisibleAttackData> invisibleAttackData, int hitCount) {
  const int throwId = battleRole->ThrowId();
  const ThrowData* row = ThrowManager::Instance().ThrowData(throwId);
  // Without a data row the speed is 0 and the picture is cleared.
  _speed = row ? row->speed : 0.0f;
  // The picture only changes with the shooter's projectile kind.
  if (_spriteRenderer && throwId != _loadedThrowId) {
    _spriteRenderer->SetSprite(row ? engine::LoadSprite(row->throwSprite) : std::nullopt);
    _loadedThrowId = throwId;
  }
  const engine::Vector3 start = battleRole->BowPos();
  owner().SetPosition(start);
  _birthPosition = start;
  // Attack is stored at launch because HitTarget needs it if the shooter has died or gone by the
  // time of the hit.
  _atk = static_cast<float>(battleRole->Atk());
  _battleRole = battleRole;
  _targetBattleRole = targetBattleRole;
  _damagePre = damagePre;
  _isFenlie = isFenlie;
  _invisibleAttackData = invisibleAttackData;
  _hitCount = hitCount;
  _flying = true;
  FaceTarget();
  owner().SetActive(true);
}

// Keeps _battleRole, the damage and the hit count, so the returning projectile strikes the shooter
// with its own attack. The birth position moves, since the crossing test must measure the new
// flight.
void Throw::Rebound(Ref<BattleRole> battleRole, Ref<BattleRole> targetBattleRole) {
  const engine::Vector3 start = battleRole->Pos();
  owner().SetPosition(start);
  _birthPosition = start;
  _targetBattleRole = targetBattleRole;
  FaceTarget();
}

void Throw::Update() {
  if (!_flying || !_battle || _battle->IsPause()) return;
  // A target lost in flight ends the flight without damage.
  if (UnityUtils::IsDisappear(_targetBattleRole, true)) {
    Recycle();
    return;
  }
  engine::Vector3 position = owner().position();
  const engine::Vector3 target = _targetBattleRole->Pos();
  const float dx = target.x - position.x;
  const float dy = target.y - position.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Avoids dividing by a distance close to 0. The step is not limited to the distance left, so a
  // fast projectile may overshoot; the crossing test in HitUpdate catches that.
  if (distance > 0.00001f) {
    const float step = engine::Time::deltaTime() * _speed;
    position.x += dx / distance * step;
    position.y += dy / distance * step;
  }
  position.z = 0;
  owner().SetPosition(position);
  FaceTarget();
  HitUpdate();
  // HitUpdate may already have ended the flight, so _flying is tested again before recycling.
  if (_flying && _battle->OutGird(owner().position())) Recycle();
}

void Throw::HitUpdate() {
  if (!_flying || !_targetBattleRole) return;
  const engine::Vector3 position = owner().position();
  const engine::Vector3 target = _targetBattleRole->Pos();
  const float dx = target.x - position.x;
  const float dy = target.y - position.y;
  bool hit = dx * dx + dy * dy <= kHitDistance * kHitDistance;
  // Having passed the target's horizontal line counts as a hit wherever the projectile is in x.
  if (!hit) hit = _birthPosition.y > target.y ? position.y < target.y : position.y > target.y;
  if (hit) HitTarget();
}

void Throw::HitTarget() {
  // Local refs keep this pair steady while Rebound and Bounce rewrite _targetBattleRole.
  const Ref<BattleRole> shooter = _battleRole;
  const Ref<BattleRole> target = _targetBattleRole;
  if (!target || !_battle) {
    Recycle();
    return;
  }
  Battle& battle = *_battle;
  BattleRole& t = *target;

  // A unit shot by its own rebounded projectile cannot send it back to itself.
  const int rebound = t.PassiveValue(PassiveType::反弹弹道);
  if (rebound > 0 && target != shooter && UnityUtils::IsInRate(rebound) &&
      !UnityUtils::IsDisappear(shooter, true)) {
    combat_show::Word(t, DamageItemType::反弹, "反弹");
    Rebound(target, shooter);
    return;
  }
  const int block = t.PassiveValue(PassiveType::格挡弹道);
  // A block ends the whole flight, even with hits left. A rebound above returns without using up a
  // hit.
  if (block > 0 && UnityUtils::IsInRate(block)) {
    combat_show::Word(t, DamageItemType::格挡, "格挡");
    Recycle();
    return;
  }

  if (!shooter || shooter->IsDead()) {
    // The shooter's launch attack, none of its modifiers, and no kill credit.
    const int value = battle.DamageValue(_atk, battle.RelativeDef(shooter, target));
    const int damage =
        CeilToInt(static_cast<float>(battle.StackingDamage(shooter, target, static_cast<float>(value)) *
                                     Param::FenlieDamage) /
                  100.0f);
    if (damage >= 1) {
      combat_show::Number(t, DamageItemType::伤害, damage);
      t.AddHp(-damage, nullptr);
    }
  } else if (_isFenlie) {
    // A split projectile deals a share of the percentage and does not call TouchSkill. Its source
    // is not 普通, so Attack gives no life steal for it.
    const int pre = CeilToInt(static_cast<float>(_damagePre * Param::FenlieDamage) / 100.0f);
    battle.Attack(shooter, target, AtkDamageSource::分裂, pre, _invisibleAttackData);
  } else {
    battle.Attack(shooter, target, AtkDamageSource::普通, _damagePre, _invisibleAttackData);
    battle.TouchSkill(shooter);
  }

  // The count includes the first target: 3 means one hit and up to two bounces, while 1 or less
  // stops after the first hit.
  if (--_hitCount > 0 && Bounce(target)) return;
  Recycle();
}

bool Throw::Bounce(Ref<BattleRole> from) {
  // Each bounce keeps 80 percent, rounded up, of the one before: 100, 80, 64, 52. The search
  // starts from the unit just hit.
  _damagePre = CeilToInt(static_cast<float>(_damagePre) * kBounceDamage);
  const Ref<BattleRole> next = _battle->FindOne(*from, kBounceRange, TargetCamp::我方, true);
  if (!next) return false;
  // The birth position stays: the crossing test still measures from where the flight began.
  _targetBattleRole = next;
  FaceTarget();
  return true;
}

void Throw::FaceTarget() {
  if (!_targetBattleRole) return;
  owner().SetLocalRotationZ(UnityUtils::VectorRotationAngle(owner().position(), _targetBattleRole->Pos()));
}

void Throw::Recycle() {
  if (_battle) _battle->RecycleThrow(engine::RefTo(this));
}
