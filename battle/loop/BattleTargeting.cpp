/*
 * Decides what a unit does next and whom it acts on. GetNextStateType only reads the unit and its
 * target and returns a state, while FindHatedBattleRole searches and stores the result through
 * SetHatedBattleRole, which may refuse it. Normal and charmed units have separate searches that
 * mirror each other's sides. The searches share _found as a scratch list, so a result must be used
 * before the next search fills it.
 */
#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/units/BattleRole.h"
#include "engine/Random.h"
#include "foundation/UnityUtils.h"

namespace {

// Units of the other camp nearer than this are preferred to a random pick.
constexpr float kEnemyNearRange = 1.5f;
// Charmed attackers of either camp also use this range when they look among their own side.
constexpr float kActorNearRange = 1.2f;

bool IsHealer(const BattleRole& unit) {
  return unit.AtkType() == AtkType::医术;
}

float DistanceSquared(const BattleRole& a, const BattleRole& b) {
  const float dx = a.Pos().x - b.Pos().x;
  const float dy = a.Pos().y - b.Pos().y;
  return dx * dx + dy * dy;
}

// The nearest of the list; of equally near units the later one wins.
engine::Ref<BattleRole> Nearest(const BattleRole& unit, const std::vector<engine::Ref<BattleRole>>& list) {
  engine::Ref<BattleRole> best;
  float bestDistance = 0;
  for (const engine::Ref<BattleRole>& other : list) {
    const float distance = DistanceSquared(unit, *other);
    if (!best || distance <= bestDistance) {
      best = other;
      bestDistance = distance;
    }
  }
  return best;
}

// Returns null for an empty list, which SetHatedBattleRole takes as having no target. Using the
// number as an index relies on Range leaving out its upper end.
engine::Ref<BattleRole> RandomOf(const std::vector<engine::Ref<BattleRole>>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

BattleStateType Battle::GetNextStateType(BattleFsm& fsm) {
  BattleRole& unit = *fsm.battleRole;
  const BattleStateType current = fsm.currentState->battleStateType;
  // The order of these checks is a ranking: death interrupts even a busy state, and a busy state
  // outlasts a lost target or an unready attack timer.
  if (unit.IsDead()) return BattleStateType::Dead;
  if (fsm.currentState->isBusying) return current;
  if (unit.IsImportent() || !unit.AtkIntervalReady()) return BattleStateType::Idle;
  const engine::Ref<BattleRole> target = unit.HatedBattleRole();
  const bool gone = UnityUtils::IsDisappear(target);
  const BattleStateType attack = IsHealer(unit) ? BattleStateType::Treatment : BattleStateType::Atk;
  switch (current) {
    case BattleStateType::Idle:
    case BattleStateType::Move:
      // Without a target the unit advances, except outside the grid or, for 我方, inside the waiting
      // area.
      if (gone) {
        if (OutGird(unit)) return BattleStateType::Idle;
        if (unit.Camp() == Camp::我方 && InWaitingArea(unit)) return BattleStateType::Idle;
        return BattleStateType::Move;
      }
      return InAtkRange(unit, *target) ? attack : BattleStateType::Move;
    case BattleStateType::Atk:
    case BattleStateType::Treatment:
      if (!gone && InAtkRange(unit, *target) && unit.IsAtking()) return current;
      // A finished or broken attack goes through Idle. A unit whose target died goes from Atk to
      // Idle now, and can go on to Move at a later tick.
      return BattleStateType::Idle;
    case BattleStateType::Dead:
      return BattleStateType::Dead;
  }
  return current;
}

void Battle::FindHatedBattleRole(BattleFsm& fsm) {
  BattleRole& unit = *fsm.battleRole;
  // A unit outside the grid does not search and keeps whatever target it has.
  if (OutGird(unit)) return;
  if (unit.IsMeihuo()) {
    FindMeihuoHatedBattleRole(unit);
  } else {
    FindNormalHatedBattleRole(unit);
  }
}

void Battle::FindNormalHatedBattleRole(BattleRole& unit) {
  const float range = unit.AtkRange();
  const bool healer = IsHealer(unit);
  engine::Ref<BattleRole> target = unit.HatedBattleRole();
  if (!UnityUtils::IsDisappear(target)) {
    if (healer) {
      engine::Ref<BattleRole> patient = FindTreatmentOne(unit, range, TargetCamp::我方);
      // Strictly greater, so a healer does not hop between equal patients: with 40 lost on the
      // current one, it takes a patient who lost 41 but not one who lost 40.
      if (patient && patient->LossHp() > target->LossHp()) unit.SetHatedBattleRole(patient);
      return;
    }
    // An enemy aiming at the base unit leaves it for an actor whenever one is present, even if the
    // base is in range.
    if (unit.Camp() == Camp::敌方 && target->IsImportent()) {
      if (engine::Ref<BattleRole> actor = FindRandomActor(unit)) {
        unit.SetHatedBattleRole(actor);
        // Read again because SetHatedBattleRole may have kept the old target.
        target = unit.HatedBattleRole();
      }
    }
    if (InAtkRange(unit, *target)) return;
    // When nobody is in range, the distant target is kept and the unit goes on walking toward it.
    if (engine::Ref<BattleRole> nearer = FindOne(unit, range, TargetCamp::敌方, false))
      unit.SetHatedBattleRole(nearer);
    return;
  }
  engine::Ref<BattleRole> found = healer ? FindTreatmentOne(unit, range, TargetCamp::我方)
                                         : FindOne(unit, range, TargetCamp::敌方, false);
  if (found) {
    unit.SetHatedBattleRole(found);
    return;
  }
  if (healer) {
    // This overload is given no unit, so the camp is worked out here, and it searches without a
    // range.
    found = FindTreatmentOne(unit.Camp() == Camp::我方 ? TargetCamp::我方 : TargetCamp::敌方);
  } else if (unit.Camp() == Camp::敌方) {
    // Enemies below y = 0 go for an actor at any distance; those higher up, or with no actor left,
    // look nearby and then at the base unit.
    if (unit.Pos().y < 0) found = FindRandomActor(unit);
    if (!found) {
      FindAll(unit, kEnemyNearRange, TargetCamp::敌方, nullptr, _found);
      if (!_found.empty()) {
        found = RandomOf(_found);
      } else if (_importentBattleRole && InAtkRange(unit, *_importentBattleRole)) {
        found = _importentBattleRole;
      }
    }
  } else {
    FindAll(unit, kActorNearRange, TargetCamp::敌方, nullptr, _found);
    // With nobody near, any unit in the enemy list may be picked, however far away.
    found = _found.empty() ? RandomOf(_enemies) : Nearest(unit, _found);
  }
  // May be null, which clears the target and lets the unit advance.
  unit.SetHatedBattleRole(found);
}

void Battle::FindMeihuoHatedBattleRole(BattleRole& unit) {
  const float range = unit.AtkRange();
  const bool healer = IsHealer(unit);
  const engine::Ref<BattleRole> target = unit.HatedBattleRole();
  if (!UnityUtils::IsDisappear(target)) {
    if (healer) {
      // The sides are swapped compared with the normal search: a charmed healer treats the other
      // camp, and a charmed attacker turns on its own.
      engine::Ref<BattleRole> patient = FindTreatmentOne(unit, range, TargetCamp::敌方);
      if (patient && patient->LossHp() > target->LossHp()) unit.SetHatedBattleRole(patient);
      return;
    }
    if (InAtkRange(unit, *target)) return;
    if (engine::Ref<BattleRole> nearer = FindOne(unit, range, TargetCamp::我方, true))
      unit.SetHatedBattleRole(nearer);
    return;
  }
  engine::Ref<BattleRole> found =
      healer ? FindTreatmentOne(unit, range, TargetCamp::敌方) : FindOne(unit, range, TargetCamp::我方, true);
  if (found) {
    unit.SetHatedBattleRole(found);
    return;
  }
  if (healer) {
    found = FindTreatmentOne(unit.Camp() == Camp::我方 ? TargetCamp::敌方 : TargetCamp::我方);
  } else {
    FindAll(unit, kActorNearRange, TargetCamp::我方, nullptr, _found);
    // A search of its own side can return the unit itself, which must not become its own target.
    std::erase(_found, engine::RefTo(&unit));
    if (_found.empty()) {
      // Its own side's list, living units other than itself.
      const std::vector<engine::Ref<BattleRole>>& own = unit.Camp() == Camp::敌方 ? _enemies : _actors;
      for (const engine::Ref<BattleRole>& other : own) {
        if (other && other != &unit && !other->IsDead()) _found.push_back(other);
      }
      found = RandomOf(_found);
      // The base unit is the last resort for a charmed 我方 attacker, and only when already in
      // range.
      if (!found && unit.Camp() == Camp::我方 && _importentBattleRole &&
          InAtkRange(unit, *_importentBattleRole)) {
        found = _importentBattleRole;
      }
    } else {
      found = Nearest(unit, _found);
    }
  }
  unit.SetHatedBattleRole(found);
}

engine::Ref<BattleRole> Battle::FindRandomActor(const BattleRole& battleRole) {
  _found.clear();
  for (const engine::Ref<BattleRole>& actor : _actors) {
    // Leaves out the searching unit, which matters when it is an actor itself.
    if (!UnityUtils::IsDisappear(actor) && actor != &battleRole) _found.push_back(actor);
  }
  return RandomOf(_found);
}
