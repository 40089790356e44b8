#pragma once

#include "engine/Ref.h"

class BattleRole;

// What a summoning hands the unit it creates.
struct CallData {
  int skillId = 0;
  // The caster.
  engine::Ref<BattleRole> battleRole;
  int roleId = 0;
  // Percent of the stats the summon keeps.
  int inheritValue = 0;
  // Seconds the summon lives.
  float durationTime = 0;
  // A clone of the caster.
  bool isFenshen = false;
};
