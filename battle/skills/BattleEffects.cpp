/*
 * Keeps the effects of a battle and what they share. Effects are made through AnimationManager,
 * may join a shared-hit group by index, and mark units by hit slot. Ending and destroying are two
 * steps: RemoveBattleAnimation stops and queues an effect, and the queue is emptied later, one
 * effect per DestroyAnimation call. DestroyAllAnimations clears effects and slots together,
 * because stamps name units by slot.
 */
#include <algorithm>

#include "battle/loop/Battle.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/units/BattleRole.h"
#include "data/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/Param.h"

// ---- creation ----

void Battle::InitAnimations() {
  _destroyAnimationBattleRoles.clear();
  // Found before the creator is registered, because Create refuses to work without it.
  _animationTransform = owner().Find("Animation");
  _battleAnimationCreator.Register(engine::RefTo(this));
}

engine::Ref<BattleAnimation> Battle::CreateBattleAnimation(const std::string& battleAnimationId,
                                                           int animationId,
                                                           engine::Ref<BattleRole> battleRole, int skillId,
                                                           int skillLv) {
  return AnimationManager::Instance().CreateBattleAnimation(battleAnimationId, animationId, battleRole,
                                                            skillId, skillLv);
}

// ---- shared-hit groups ----

int Battle::OpenOneDamageGroup(const std::string& battleAnimationId) {
  // Closed groups are reused and none is erased here, so the index an effect keeps stays right
  // while the container grows.
  auto closed = std::find_if(_oneDamageBattleAnimations.begin(), _oneDamageBattleAnimations.end(),
                             [](const OneDamageGroup& group) { return !group.IsOpen(); });
  if (closed == _oneDamageBattleAnimations.end()) closed = _oneDamageBattleAnimations.emplace(closed);
  closed->Open(battleAnimationId);
  return static_cast<int>(closed - _oneDamageBattleAnimations.begin());
}

OneDamageGroup* Battle::Group(int group) {
  // Covers the -1 of an effect without a group; a closed group also gives null, so callers test
  // only the pointer.
  if (group < 0 || group >= static_cast<int>(_oneDamageBattleAnimations.size())) return nullptr;
  OneDamageGroup& found = _oneDamageBattleAnimations[static_cast<size_t>(group)];
  return found.IsOpen() ? &found : nullptr;
}

bool Battle::AbleOneDamage(const std::string& battleAnimationId, BattleRole& battleRole) {
  // An empty key, like a key that no group has, puts no limit on the hit.
  if (battleAnimationId.empty()) return true;
  for (const OneDamageGroup& group : _oneDamageBattleAnimations) {
    if (group.Key() == battleAnimationId) return group.AbleOneDamage(HitSlotOf(battleRole));
  }
  return true;
}

// ---- hit slots ----

HitSlot Battle::HitSlotOf(BattleRole& battleRole) {
  HitSlot& cached = battleRole.hitSlot;
  const auto index = static_cast<size_t>(cached.slot);
  // The cached slot counts only while the owner list still names this very unit, so one left from
  // before a clearing or a reuse is rejected.
  if (cached.slot >= 0 && index < _hitSlotOwners.size() && _hitSlotOwners[index] == &battleRole)
    return cached;
  if (_freeHitSlots.empty() && _hitSlotOwners.size() >= _hitSlotsReclaimAt) {
    // Slots of destroyed units come back in batches, so the scan is paid once per many units.
    for (size_t i = 0; i < _hitSlotOwners.size(); ++i) {
      if (!_hitSlotOwners[i]) _freeHitSlots.push_back(static_cast<int>(i));
    }
    // The next scan waits until the list has outgrown the living units: 64 slots with 24 free
    // leave 40 in use, so it comes at 144.
    _hitSlotsReclaimAt = 2 * (_hitSlotOwners.size() - _freeHitSlots.size()) + 64;
  }
  int slot = static_cast<int>(_hitSlotOwners.size());
  if (_freeHitSlots.empty()) {
    _hitSlotOwners.emplace_back();
  } else {
    slot = _freeHitSlots.back();
    _freeHitSlots.pop_back();
  }
  _hitSlotOwners[static_cast<size_t>(slot)] = engine::RefTo(&battleRole);
  // The new serial tells this owner of a reused slot from the one before it.
  cached = HitSlot{slot, ++_hitSerial};
  return cached;
}

// ---- ending and destroying ----

void Battle::RemoveBattleAnimation(engine::Ref<BattleAnimation> battleAnimation) {
  if (!battleAnimation) return;
  // Marked at once, since the object lives on until the queue reaches it and must not tick or deal
  // damage meanwhile. Calling this twice is harmless: the group index is then -1 and the queued
  // flag stops a second entry.
  battleAnimation->MarkEnded();
  battleAnimation->owner().SetActive(false);
  if (OneDamageGroup* group = Group(battleAnimation->Group())) {
    // The group needs the effect's damaged list, so this comes before the index is dropped.
    group->RemoveMember(*battleAnimation, battleAnimation->HitStamps().Damaged());
    battleAnimation->SetGroup(-1);
  }
  if (battleAnimation->IsQueued()) return;
  battleAnimation->SetQueued(true);
  _destroyAnimationBattleRoles.push_back(battleAnimation);
}

void Battle::DestroyAnimation() {
  if (_destroyAnimationBattleRoles.empty()) return;
  const engine::Ref<BattleAnimation> battleAnimation = _destroyAnimationBattleRoles.front();
  _destroyAnimationBattleRoles.pop_front();
  // The entry may have been destroyed by other means while it waited; it is then only taken off
  // the queue.
  if (battleAnimation) engine::Destroy(battleAnimation->gameObject());
}

void Battle::DestroyAnimationBattleQueue() {
  while (!_destroyAnimationBattleRoles.empty()) DestroyAnimation();
}

void Battle::DestroyAllAnimations() {
  _destroyAnimationBattleRoles.clear();
  if (_animationTransform) {
    // Runs backwards so that a child leaving the list does not shift the ones still to visit.
    for (int i = _animationTransform->childCount() - 1; i >= 0; --i) {
      engine::Ref<engine::GameObject> child = _animationTransform->GetChild(i);
      if (!child) continue;
      if (engine::Ref<BattleAnimation> effect = child->GetComponent<BattleAnimation>()) {
        // An effect ended earlier has left the queue just now: queue it again.
        effect->SetQueued(false);
        RemoveBattleAnimation(effect);
      } else {
        engine::Destroy(child);
      }
    }
  }
  DestroyAnimationBattleQueue();
  // Every effect is gone, so no stamp names a slot any more.
  _hitSlotOwners.clear();
  // The serial is not reset with the slots, so numbering goes on from where it was.
  _freeHitSlots.clear();
  _hitSlotsReclaimAt = 64;
}

// ---- scratch lists ----

Battle::ScratchList::ScratchList(Battle& battle) : _battle(battle) {
  // The lists form a stack: nested users get separate lists, and a new one is made only at a depth
  // not reached before. Each list sits behind its own pointer, so growing the stack does not move
  // those in use.
  if (_battle._skillScratchDepth == _battle._skillScratch.size()) {
    _battle._skillScratch.push_back(std::make_unique<std::vector<engine::Ref<BattleRole>>>());
  }
  _list = _battle._skillScratch[_battle._skillScratchDepth++].get();
  _list->clear();
}

Battle::ScratchList::~ScratchList() {
  // The list stays for the next user; only the depth drops. This works because scopes end in
  // reverse order of opening.
  --_battle._skillScratchDepth;
}

// ---- effects of attacks and heals ----

void Battle::PlayPowerSkillEffect(engine::Ref<BattleRole> attacker, engine::Ref<BattleRole> target,
                                  const TriggerPassiveSkill& entry, int animationId) {
  if (!attacker || !target) return;
  engine::Ref<BattleAnimation> effect = PlayEffect(animationId, attacker, entry.skillId, entry.skillLv,
                                                   AnimationMoveType::固定位置, nullptr, target->Pos());
  // Tied to the attacker under the skill's id, although the effect stands at the target's place.
  attacker->AddBattleRoleAnimation(entry.skillId, effect);
}

void Battle::JiansheEffect(engine::Ref<BattleRole> battleRole) {
  if (!battleRole) return;
  PlayEffect(Param::JiansheAnimationId, battleRole, 0, 0, AnimationMoveType::固定位置, nullptr,
             battleRole->BowPos());
}

void Battle::TreatmentEffect(engine::Ref<BattleRole> healer, engine::Ref<BattleRole> target) {
  // Only the target must exist, since its position is read and the effect follows it.
  if (!target) return;
  PlayEffect(Param::TreatmentAnimationId, healer, 0, 0, AnimationMoveType::跟随单位, target, target->Pos());
}
