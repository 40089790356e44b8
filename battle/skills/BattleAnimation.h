#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/skills/EffectHitStamps.h"
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Battle;
class BattleGrid;
class BattleRole;
class OneDamageGroup;

namespace engine {
class ClipPlayer;
}

// A live skill effect on the field: a clip that stays put, follows or circles a unit, flies in a
// direction or homes in on a unit. Line-skill effects also carry the skill's damage and deal it
// from their late tick to the units under their square box; every other effect is only seen.
class BattleAnimation : public engine::Component {
 public:
  enum class WrapMode { Once, Loop };

  // Set by the battle that creates the effect, before Init.
  void SetBattle(engine::Ref<Battle> battle) { _battle = battle; }
  void Init(const std::string& battleAnimationId, int animationId, engine::Ref<BattleRole> battleRole,
            int skillId, int skillLv);
  // range in hundredths of a world unit, angle in degrees, damagePre a percentage.
  void Load(AnimationMoveType animationMoveType, WrapMode waWrapMode,
            engine::Ref<BattleRole> targetBattleRole, engine::Vector3 fromPosition,
            engine::Vector3 targetDirection, float speed, float angle, float range, float animationTime,
            int damage, DamageType damageType, bool ableFantan, int damagePre);

  void Update() override;
  void LateUpdate() override;

  void PlayerCycle();
  void AnimationMove();
  void AnimationDamageDetection();
  // One damage pass over the units under the box.
  void DamageToBattleRoles();
  // The units under the box this effect may affect, in cell order; valid until the next call.
  const std::vector<engine::Ref<BattleRole>>& HitBattleRoles();
  // The box's world corners, rotated with the effect.
  std::array<engine::Vector2, 4> GetBoxPoints() const;

  const std::string& BattleAnimationId() const { return _battleAnimationId; }
  const EffectHitStamps& HitStamps() const { return _hitStamps; }
  int SkillId() const { return _skillId; }
  int SkillLv() const { return _skillLv; }
  Camp GetCamp() const { return _camp; }
  engine::Ref<BattleRole> Caster() const { return _battleRole; }
  AnimationDamageType GetAnimationDamageType() const { return _animationDamageType; }
  AnimationMoveType GetAnimationMoveType() const { return _animationMoveType; }
  int Damage() const { return _damage; }
  DamageType GetDamageType() const { return _damageType; }
  float AnimationTime() const { return _animationTime; }
  float RotationAngle() const { return _rotationAngle; }
  float Angle() const { return _angle; }
  engine::Ref<BattleRole> TargetBattleRole() const { return _targetBattleRole; }
  bool IsEnded() const { return _ended; }

  // Bookkeeping of the battle: group membership and the end of the effect.
  void SetGroup(int group) { _group = group; }
  int Group() const { return _group; }
  void MarkEnded() { _ended = true; }
  bool IsQueued() const { return _queued; }
  void SetQueued(bool queued) { _queued = queued; }

 private:
  void End();
  bool IsBattlePaused() const;
  void StartClip(WrapMode waWrapMode);
  void MoveAround();
  void MoveToTarget(float deltaTime);
  void FaceTowards(engine::Vector3 point);
  const BattleGrid* CurrentCell() const;
  void DetectCollisionTarget();
  void HitCollisionTarget(engine::Ref<BattleRole> unit);
  // Whether the effect's damage kind skips a unit it has already hit.
  bool FilterHit(HitSlot unit, bool wasUnderBox) const;
  // Damage or heal, defence reactions, lifesteal, debuff and reflection of one unit in a pass.
  void DamageOne(const engine::Ref<BattleRole>& unit, HitSlot slot);
  void AddDebuff(const engine::Ref<BattleRole>& unit) const;
  void Reflect(const engine::Ref<BattleRole>& unit);
  void AddDamaged(HitSlot unit);
  void ClearDamaged();

  engine::Ref<Battle> _battle;
  std::string _battleAnimationId;
  int _animationId = 0;
  int _skillId = 0;
  int _skillLv = 0;
  Camp _camp = Camp::我方;
  engine::Ref<BattleRole> _battleRole;
  AnimationDamageType _animationDamageType = AnimationDamageType::无伤害;
  int _damage = 0;
  DamageType _damageType = DamageType::NormalDamage;
  float _damageIntervalTime = 0;
  float _currentDamageIntervalTime = 0;
  bool _ableFantan = false;
  engine::Ref<engine::ClipPlayer> _animation;
  std::string _clipName;
  const BattleGrid* _currentBattleGrid = nullptr;
  float _animationTime = 0;
  float _currentAnimationTime = 0;
  float _speed = 0;
  AnimationMoveType _animationMoveType = AnimationMoveType::固定位置;
  engine::Ref<BattleRole> _targetBattleRole;
  // Loaded with a unit to home in on (so losing it ends the effect).
  bool _hadTarget = false;
  engine::Vector3 _targetDirection;
  float _angle = 0;
  float _range = 0;
  float _rotationAngle = 0;
  std::array<engine::Vector2, 4> _points{};

  // The damage list and the previous hit list, by unit slot.
  EffectHitStamps _hitStamps;
  // Reused by HitBattleRoles.
  std::vector<engine::Ref<BattleRole>> _hitBattleRoles;
  std::vector<BattleGrid*> _hitCells;
  // Index of the cast's shared-hit group in the battle, or -1.
  int _group = -1;
  bool _ended = false;
  bool _queued = false;
};
