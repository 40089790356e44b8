#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "data/PassiveType.h"

// The member's own name, which screens show and resources are named by; the empty text for a value that
// names no member (tables and saved games store values unchecked).
std::string_view EnumName(AtkType value);
std::string_view EnumName(ItemType value);
std::string_view EnumName(ItemLevel value);
std::string_view EnumName(EquipType value);
std::string_view EnumName(Gender value);
std::string_view EnumName(GenderType value);
std::string_view EnumName(RoleType value);
std::string_view EnumName(SkillType value);
std::string_view EnumName(SkillTriggerType value);
std::string_view EnumName(SkillAtkType value);
std::string_view EnumName(SkillGenderType value);
std::string_view EnumName(TargetCamp value);
std::string_view EnumName(HaloTarget value);
std::string_view EnumName(BoomType value);
std::string_view EnumName(LineType value);
std::string_view EnumName(Camp value);
std::string_view EnumName(BuffType value);
std::string_view EnumName(DamageType value);
std::string_view EnumName(DamageBonusType value);
std::string_view EnumName(DefPassiveType value);
std::string_view EnumName(DamageItemType value);
std::string_view EnumName(LevelItemType value);
std::string_view EnumName(ImportantLevelType value);
std::string_view EnumName(ImportantState value);
std::string_view EnumName(IdentifyType value);
std::string_view EnumName(DuihuanType value);
std::string_view EnumName(DuanzaoType value);
std::string_view EnumName(GiftType value);
std::string_view EnumName(EquipWindowSortType value);
std::string_view EnumName(AnimationType value);
std::string_view EnumName(AnimationMoveType value);
std::string_view EnumName(AnimationDamageType value);
std::string_view EnumName(AnimationDurationType value);
std::string_view EnumName(PassiveType value);
