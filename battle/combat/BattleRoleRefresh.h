#pragma once

#include "engine/Ref.h"

class BattleRole;

// A fallen hero or reinforcement waiting for rebirth.
struct BattleRoleRefresh {
  engine::Ref<::BattleRole> BattleRole;
  // Seconds since it fell.
  float CurrentTime = 0;
};
