#pragma once

#include <cstdint>

#include "data/GameEnums.h"

// When a skill fires. Param by kind: 间隔时间 the interval in tenths of a second, 攻击次数 every how many
// attacks, 攻击同一目标次数 every how many attacks on one target, 概率触发 the chance per attack in percent.
struct SkillTrigger {
  ::SkillTriggerType SkillTriggerType{};
  int32_t Param = 0;

  friend bool operator==(const SkillTrigger&, const SkillTrigger&) = default;
};
