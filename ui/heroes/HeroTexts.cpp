/*
 * Builds number and unlock texts with integer arithmetic only, so no floating-point rounding gets
 * into them.
 */
#include "ui/heroes/HeroTexts.h"

#include "foundation/Param.h"

namespace HeroTexts {

std::string TwoDecimals(int32_t value, int32_t unitsPerOne) {
  if (unitsPerOne <= 0) return "0.00";
  const bool negative = value < 0;
  // Widened before negation, because the lowest int32_t value has no positive counterpart in 32
  // bits.
  const int64_t wide = value;
  const uint64_t magnitude = static_cast<uint64_t>(negative ? -wide : wide);
  const uint64_t units = static_cast<uint64_t>(unitsPerOne);
  // Hundredths, rounded half up on the magnitude.
  const uint64_t hundredths = (magnitude * 200 / units + 1) / 2;
  const uint64_t cents = hundredths % 100;
  // A value that rounds to zero loses its sign: -4 thousandths gives "0.00", while -5 gives
  // "-0.01".
  std::string text = negative && hundredths > 0 ? "-" : "";
  text += std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
  return text;
}

namespace {

int SkillUnlockLevel(int index) {
  switch (index) {
    case 2:
      return Param::GetSkill2Level;
    case 3:
      return Param::GetSkill3Level;
    case 4:
      return Param::GetSkill4Level;
    default:
      return 0;
  }
}

}  // namespace

std::string SkillLockText(int index) {
  return "等级" + std::to_string(SkillUnlockLevel(index)) + "级后解锁";
}

}  // namespace HeroTexts
