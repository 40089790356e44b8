#pragma once

#include <cstdint>
#include <string>

// Texts the hero-side windows share.
namespace HeroTexts {

// value / unitsPerOne with two decimals, halves rounded away from zero (1250 thousandths: "1.25").
std::string TwoDecimals(int32_t value, int32_t unitsPerOne);

// "等级" + the level at which skill slot 2, 3 or 4 opens + "级后解锁".
std::string SkillLockText(int index);

}  // namespace HeroTexts
