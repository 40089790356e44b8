#pragma once

#include <cstdint>

// A reinforcement that fights on the player's side in a level.
struct YuanzhuData {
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
  int32_t SkillId1 = 0;
  int32_t SkillId2 = 0;
  int32_t SkillId3 = 0;
  int32_t SkillId4 = 0;

  friend bool operator==(const YuanzhuData&, const YuanzhuData&) = default;
};
