#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Passive.h"
#include "data/PassiveRangeData.h"
#include "data/PassiveType.h"
#include "foundation/Singleton.h"

// What the game knows about passives outside battle: roll ranges, the pools each equipment slot draws
// from, gem values and display texts. Built in code; reads no table.
class PassiveManager : public Singleton<PassiveManager> {
 public:
  bool Init();
  void AddPassiveRange(PassiveType passiveType, int minValue, int maxValue);
  const PassiveRangeData* GetPassiveRangeData(PassiveType passiveType) const;

  // {lower, upper} of a value rolled at an equipment level. At levels 2 to 10 the lower bound can
  // exceed the upper one. A kind without a range gives {0, 0} (and a log line).
  std::array<int, 2> GetPassiveRange(PassiveType passiveType, int level) const;
  // A rolled value for a gem of that level; 0 for a kind without a range.
  int CreatePassiveValue(PassiveType passiveType, int gemstoneLevel) const;

  static std::vector<PassiveType> WuqiNormalPassiveTypes();
  static std::vector<PassiveType> WuqiJinzhanPassiveTypes();
  static std::vector<PassiveType> WuqiYuanchengPassiveTypes();
  static std::vector<PassiveType> WuqiRecoverPassiveTypes();
  static std::vector<PassiveType> FangjuPassiveTypes();
  static std::vector<PassiveType> XieziPassiveTypes();
  static std::vector<PassiveType> ShipinPassiveTypes();

  std::string PassiveText(PassiveType passiveType, int value) const;
  std::string PassiveText(const Passive& passive) const;
  static std::string PassiveValueText(int value);
  static std::string GemstonePassiveName(PassiveType passiveType);

 private:
  std::array<std::optional<PassiveRangeData>, kPassiveTypeCount> _passiveRanges{};
};
