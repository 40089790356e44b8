#pragma once

#include <cstdint>

#include "battle/units/BattleRoleType.h"

// One enemy due to spawn, waiting in the spawn queue; copied from its wave command (or made by a
// summoning skill).
struct EnemyQueueData {
  int32_t roleId = 0;
  int32_t hp = 0;
  int32_t atk = 0;
  int32_t def = 0;
  int32_t atkSpeed = 0;
  int32_t speed = 0;
  int32_t hit = 0;
  int32_t dodge = 0;
  int32_t circle = 0;
  int32_t circleDef = 0;
  // Paid when it is killed.
  float experience = 0;
  float jinqian = 0;
  int32_t skillId1 = 0;
  int32_t skillId2 = 0;
  int32_t skillId3 = 0;
  int32_t skillId4 = 0;
  int32_t skillLv1 = 0;
  int32_t skillLv2 = 0;
  int32_t skillLv3 = 0;
  int32_t skillLv4 = 0;
  // 英雄 for a boss, 小兵 for an ordinary enemy, 召唤物 for a summon.
  BattleRoleType RoleType = BattleRoleType::小兵;
  // Seconds taken off the attack interval.
  float atkInterval = 0;
  int32_t circlePower = 0;
  int32_t circlePowerDef = 0;
};
