#pragma once

#include <cstdint>
#include <string>

#include "data/GameEnums.h"

// One row of the Role table: a hero, troop, enemy or assisting unit.
struct RoleData {
  int32_t roleId = 0;
  std::string roleName;
  Gender gender{};
  // Picture path "Textures/Role/..."; the picture may not exist.
  std::string roleIcon;
  // The battle creates the unit from "Prefabs/Role/" + rolePrefab.
  std::string rolePrefab;
  int32_t menpaiId = 0;
  int32_t talentId = 0;
  AtkType atkType{};
  // Frame of the attack animation at which the blow lands.
  int32_t damageFrame = 0;
  int32_t hp = 0;
  int32_t atk = 0;
  int32_t def = 0;
  // Hundredths of a world unit.
  int32_t atkRange = 0;
  // Hundredths of a world unit per second.
  int32_t speed = 0;
  // 0 or less: a melee attacker.
  int32_t throwId = 0;
  RoleType roleType{};
  // Growth per level.
  float liliangUp = 0;
  float tipoUp = 0;
  float shenfaUp = 0;
  int32_t hit = 0;
  int32_t dodge = 0;
  // Critical-strike chance in percent.
  int32_t circle = 0;
  int32_t circleDef = 0;
  int32_t skill1 = 0;
  int32_t skill2 = 0;
  int32_t skill3 = 0;
  int32_t skill4 = 0;
  int32_t zhaomuJinqian = 0;
  int32_t xunlianItemId = 0;
};
