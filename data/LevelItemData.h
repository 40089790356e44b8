#pragma once

#include <cstdint>

// One spawn entry of a level or dungeon: Count units of RoleId, starting at Minute:Second and
// Interval seconds apart.
struct LevelItemData {
  int32_t Minute = 0;
  int32_t Second = 0;
  float Interval = 0;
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
  int32_t CirclePower = 0;
  int32_t CirclePowerDef = 0;
  float AtkInvertal = 0;
  int32_t Count = 0;
  bool IsBoss = false;
  // Experience and money paid per kill.
  float Exp = 0;
  float Jinqian = 0;
  int32_t skillId1 = 0;
  int32_t skillId2 = 0;
  int32_t skillId3 = 0;
  int32_t skillId4 = 0;
  int32_t skilllv1 = 0;
  int32_t skilllv2 = 0;
  int32_t skilllv3 = 0;
  int32_t skilllv4 = 0;

  friend bool operator==(const LevelItemData&, const LevelItemData&) = default;
};
