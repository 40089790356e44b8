#pragma once

#include <cstdint>
#include <vector>

#include "data/GameEnums.h"
#include "data/Passive.h"

// The per-level parameters of each skill kind; a skill detail holds four, one per skill level.

// Damage (or healing) plus an optional buff; shared by the Around, Touch and Boom kinds.
struct AroundSkillParam {
  int32_t Damage = 0;
  ::DamageBonusType DamageBonusType{};
  // Percent of the bonus value added.
  int32_t DamageBonusPre = 0;
  int32_t BuffValue = 0;
  // Seconds.
  float BuffTime = 0;
};
using TouchSkillParam = AroundSkillParam;
using BoomSkillParam = AroundSkillParam;

struct LineSkillParam {
  // Number of effects released.
  int32_t count = 0;
  int32_t Damage = 0;
  ::DamageBonusType DamageBonusType{};
  int32_t DamageBonusPre = 0;
  int32_t BuffValue = 0;
  float BuffTime = 0;
};

struct CallSkillParam {
  // A clone of the caster rather than a summoned role.
  bool IsFenshen = false;
  int32_t RoleId = 0;
  // Units per cast and most alive at once.
  int32_t Count = 0;
  int32_t MaxCount = 0;
  // Percent of the caster's values inherited.
  int32_t InheritValue = 0;
  // Seconds.
  float DurationTime = 0;
};

struct PassiveSkillParam {
  std::vector<Passive> passives;
};
using HaloSkillParam = PassiveSkillParam;

struct PowerSkillParam {
  // Percent of the bonus value added.
  int32_t DamagePre = 0;
  ::DamageBonusType DamageBonusType{};
  int32_t BuffValue = 0;
  float BuffTime = 0;
};

struct DefSkillParam {
  DefPassiveType PassiveType{};
  // Percent or amount of the reaction.
  int32_t Value = 0;
  // For the reactions that lay a buff on the attacker, its duration in seconds.
  float Param = 0;
};

struct GrabSkillParam {
  // Seconds.
  float CdTime = 0;
  // World units.
  float Range = 0;
  int32_t Damage = 0;
  ::DamageBonusType DamageBonusType{};
  int32_t DamageBonusPre = 0;
};

struct InvisibleSkillParam {
  // Seconds.
  float cdTime = 0;
  // Move speed added while hidden, hundredths of a world unit per second.
  int32_t speed = 0;
  // Damage percent of the attack out of stealth.
  int32_t atkPre = 0;
};

struct BlinkSkillParam {
  float cdTime = 0;
  // Hundredths of a world unit.
  int32_t range = 0;
  // Percent of the holder's move speed added to the distance.
  int32_t speedPre = 0;
};
