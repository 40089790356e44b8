#pragma once

#include <cstdint>

// One spawn entry of the level as a timer: Count units, the first on the first frame after
// StartTime seconds of battle time, then one every IntervalTime seconds.
struct EnemiesCommand {
  float StartTime = 0;
  float IntervalTime = 0;
  // Starts at IntervalTime, so the first spawn comes as soon as the start time has passed.
  float CurrentTime = 0;
  int32_t RoleId = 0;
  int32_t Hp = 0;
  int32_t Atk = 0;
  int32_t Def = 0;
  int32_t AtkSpeed = 0;
  int32_t Speed = 0;
  int32_t Hit = 0;
  int32_t Dodge = 0;
  int32_t Circle = 0;
  int32_t CircleDef = 0;
  // Spawns left.
  int32_t Count = 0;
  bool IsBoss = false;
  // Paid per kill.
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
  int32_t CirclePower = 0;
  int32_t CirclePowerDef = 0;
  // Seconds taken off the attack interval.
  float AtkInvertal = 0;
};
