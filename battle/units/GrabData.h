#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

class BattleRole;

// Where a pulled unit is being pulled to: a unit when one is set, else a point.
struct GrabData {
  engine::Vector3 targetPos;
  engine::Ref<BattleRole> battleRole;
};
