/*
 * Answers per-unit hit questions by comparing stamps in a slot-indexed array with two running
 * counters, so moving a counter on outdates old stamps without visiting them. Touch creates or
 * renews a stamp before a write, while Find only reads and returns null for an unknown slot or a
 * different serial.
 */
#include "battle/skills/EffectHitStamps.h"

void EffectHitStamps::BeginDetection() {
  ++_detection;
}

bool EffectHitStamps::WasUnderBox(HitSlot unit) const {
  const Stamp* stamp = Find(unit);
  // With _detection at 5, a unit last marked at 4 passes. Marking it again during 5 makes this
  // fail until the next BeginDetection, so ask before calling MarkUnderBox.
  return stamp && stamp->boxDetection == _detection - 1;
}

void EffectHitStamps::MarkUnderBox(HitSlot unit) {
  Touch(unit).boxDetection = _detection;
}

bool EffectHitStamps::IsDamaged(HitSlot unit) const {
  const Stamp* stamp = Find(unit);
  return stamp && stamp->damageGeneration == _damageGeneration;
}

bool EffectHitStamps::AddDamaged(HitSlot unit) {
  Stamp& stamp = Touch(unit);
  if (stamp.damageGeneration == _damageGeneration) return false;
  stamp.damageGeneration = _damageGeneration;
  _damaged.push_back(unit);
  return true;
}

void EffectHitStamps::ClearDamaged() {
  ++_damageGeneration;
  _damaged.clear();
}

void EffectHitStamps::Reset() {
  _stamps.clear();
  _damaged.clear();
  _detection = 2;
  _damageGeneration = 1;
}

EffectHitStamps::Stamp& EffectHitStamps::Touch(HitSlot unit) {
  const auto index = static_cast<size_t>(unit.slot);
  // Growing can move the array, so don't keep a stamp reference or pointer across this call.
  if (index >= _stamps.size()) _stamps.resize(index + 1);
  Stamp& stamp = _stamps[index];
  // A slot held by an earlier unit: start clean for the new one.
  if (stamp.serial != unit.serial) stamp = Stamp{unit.serial, 0, 0};
  return stamp;
}

const EffectHitStamps::Stamp* EffectHitStamps::Find(HitSlot unit) const {
  const auto index = static_cast<size_t>(unit.slot);
  if (unit.slot < 0 || index >= _stamps.size() || _stamps[index].serial != unit.serial) return nullptr;
  return &_stamps[index];
}
