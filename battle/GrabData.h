#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

class BattleRole;

// Where a pulled unit is pulled to: a unit when there is one, else a point.
struct GrabData {
  engine::Vector3 targetPos;
  engine::Ref<BattleRole> battleRole;
};
