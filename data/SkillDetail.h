#pragma once

#include <cstdint>

#include "data/GameEnums.h"
#include "data/SkillParams.h"

// The detail record of a skill, one class per SkillType; the battle tells them apart by a type test.
// Ranges are in hundredths of a world unit, times in tenths of a second unless noted.
struct SkillDetail {
  virtual ~SkillDetail() = default;
};

// Four levels of a kind's parameters, level 1 first.
template <class Level>
struct SkillLevels : SkillDetail {
  using LevelType = Level;
  Level Param1;
  Level Param2;
  Level Param3;
  Level Param4;
};

// The parameters of level lv (1 to 4); null for any other level or no detail.
template <class Level>
const Level* LevelParam(const SkillLevels<Level>* detail, int lv) {
  if (!detail) return nullptr;
  switch (lv) {
    case 1:
      return &detail->Param1;
    case 2:
      return &detail->Param2;
    case 3:
      return &detail->Param3;
    case 4:
      return &detail->Param4;
    default:
      return nullptr;
  }
}

struct AroundSkillDetail : SkillLevels<AroundSkillParam> {
  int32_t AnimationId = 0;
  int32_t Range = 0;
  ::DamageType DamageType{};
  BuffType Bufftype{};
};

struct LineSkillDetail : SkillLevels<LineSkillParam> {
  int32_t AnimationId = 0;
  ::DamageType DamageType{};
  BuffType Bufftype{};
  int32_t range = 0;
  LineType lineType{};
  // Parameter of the motion, such as the spread angle of a fan.
  int32_t lineParam = 0;
  AnimationDamageType animationDamageType{};
  AnimationDurationType animationDurationType{};
  int32_t durationTime = 0;
  // Effect speed per second.
  int32_t speed = 0;
  // Between damage ticks.
  int32_t intervalTime = 0;
};

struct CallSkillDetail : SkillLevels<CallSkillParam> {};

struct PassiveSkillDetail : SkillLevels<PassiveSkillParam> {};

struct HaloSkillDetail : SkillLevels<HaloSkillParam> {
  ::HaloTarget HaloTarget{};
  // The sect, for 门派.
  int32_t MenpaiId = 0;
  // The roles, for 单位; 0 or less for none.
  int32_t RoleId1 = 0;
  int32_t RoleId2 = 0;
  int32_t RoleId3 = 0;
  // The side the halo reaches.
  TargetCamp Camp{};
  // For 性别.
  Gender gender{};
};

struct TouchSkillDetail : SkillLevels<TouchSkillParam> {
  // Percent chance per attack.
  int32_t Rate = 0;
  ::DamageType DamageType{};
  BuffType Bufftype{};
  // True: fires only for a healer holder; false: only for other holders.
  bool OnlyYi = false;
};

struct BoomSKillDetail : SkillLevels<BoomSkillParam> {
  int32_t AnimationId = 0;
  int32_t Range = 0;
  ::BoomType BoomType{};
  // Percent, for 概率.
  int32_t Rate = 0;
  ::DamageType DamageType{};
  ::BuffType BuffType{};
  bool OnlyYi = false;
};

struct PowerSkillDetail : SkillLevels<PowerSkillParam> {
  int32_t AnimationId = 0;
  // The empowered attack always strikes critically.
  bool IsCritical = false;
  // The attack lands at once, without waiting for the damage frame.
  bool IsJuhe = false;
  // Attack reach while the skill is held.
  int32_t BlinkRange = 0;
  ::BuffType BuffType{};
  // Percent chance per attack.
  int32_t Rate = 0;
  // Area radius; 0 or less for a single target.
  int32_t Range = 0;
};

struct DefSkillDetail : SkillLevels<DefSkillParam> {
  // Percent chance when hit.
  int32_t Rate = 0;
};

struct GrabSkillDetail : SkillLevels<GrabSkillParam> {
  int32_t AnimationId = 0;
};

struct InvisibleSkillDetail : SkillLevels<InvisibleSkillParam> {
  // The attack out of stealth strikes critically.
  bool Circle = false;
};

struct BlinkSkillDatail : SkillLevels<BlinkSkillParam> {};
