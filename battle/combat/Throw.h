#pragma once

#include <optional>

#include "battle/loop/InvisibleAttackData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Battle;
class BattleRole;
namespace engine {
class SpriteRenderer;
}

// A pooled homing projectile. It is idle (hidden, queued in the battle's pool) or flying (shown, in
// the battle's flying list); only the battle's tear-down destroys it.
class Throw : public engine::Component {
 public:
  // Takes the sprite renderer and hides; battle is the pool the projectile returns to.
  void Init(engine::Ref<Battle> battle);
  void Hide();
  void Load(engine::Ref<BattleRole> battleRole, engine::Ref<BattleRole> targetBattleRole, int damagePre,
            bool isFenlie, std::optional<InvisibleAttackData> invisibleAttackData, int hitCount);
  // Restarts the flight at battleRole's position toward targetBattleRole; the shooter stays.
  void Rebound(engine::Ref<BattleRole> battleRole, engine::Ref<BattleRole> targetBattleRole);
  void HitUpdate();
  void HitTarget();
  // The flight, one step a frame.
  void Update() override;

  engine::Ref<BattleRole> Shooter() const { return _battleRole; }
  engine::Ref<BattleRole> Target() const { return _targetBattleRole; }
  int DamagePre() const { return _damagePre; }
  int HitCount() const { return _hitCount; }
  bool IsFenlie() const { return _isFenlie; }
  engine::Vector3 BirthPosition() const { return _birthPosition; }
  bool IsFlying() const { return _flying; }

 private:
  friend class Battle;

  void FaceTarget();
  void Recycle();
  // Flies on at the next unit; false when there is none.
  bool Bounce(engine::Ref<BattleRole> from);

  engine::Ref<Battle> _battle;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  float _speed = 0;
  engine::Ref<BattleRole> _battleRole;
  engine::Ref<BattleRole> _targetBattleRole;
  float _atk = 0;
  engine::Vector3 _birthPosition;
  int _damagePre = 0;
  bool _isFenlie = false;
  std::optional<InvisibleAttackData> _invisibleAttackData;
  int _hitCount = 0;
  // The projectile kind whose picture the renderer holds.
  int _loadedThrowId = -1;
  // Between Load and recycling; a projectile recycled during a frame does nothing more in it.
  bool _flying = false;
};
