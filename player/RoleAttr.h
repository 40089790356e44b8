#pragma once

#include <cstdint>

// A role's computed attribute sheet, as the hero and training windows show it. A field an operation
// does not set stays 0.
struct RoleAttr {
  int32_t Hp = 0;
  int32_t Atk = 0;
  int32_t Def = 0;
  // Percent; 100 is normal speed.
  int32_t AtkSpeed = 0;
  // Thousandths of a second from HeroManager::RoleAttr, hundredths from HeroManager::BaseRoleAttr.
  int32_t AtkInterval = 0;
  int32_t AtkRange = 0;
  int32_t Speed = 0;
  int32_t BaseHit = 0;
  int32_t Hit = 0;
  int32_t Dodge = 0;
  int32_t Critical = 0;
  int32_t CriticalDef = 0;
  // Percent.
  int32_t CriticalPower = 0;
  int32_t Xixue = 0;
  int32_t Fanji = 0;
  int32_t Fanzhen = 0;
  int32_t Zhuanshang = 0;
  int32_t HpRecover = 0;
  int32_t HpRecoverPre = 0;
  int32_t IgnoreDef = 0;
  int32_t IgnoreDefPre = 0;
  int32_t Jianshe = 0;
  int32_t Fenlie = 0;
  // Percent.
  int32_t Beici = 0;
  // The bonus from passives alone, without spent points.
  int32_t Liliang = 0;
  int32_t Tipo = 0;
  int32_t Shenfa = 0;

  friend bool operator==(const RoleAttr&, const RoleAttr&) = default;
};
