#pragma once

#include <cstdint>

#include "data/ItemLevel.h"

// The game's shared enumerations. Tables and saved games hold them by value, so a stored value may name
// no member; EnumName (data/EnumNames.h) answers such values with the empty text.

// Weapon family; 医术 is the healer family.
enum class AtkType : int32_t { 拳掌 = 0, 剑 = 1, 刀 = 2, 棍棒 = 3, 暗器 = 4, 奇门 = 5, 医术 = 6 };

enum class ItemType : int32_t { 道具 = 0, 秘籍 = 1, 宝石 = 2, 装备 = 3 };

enum class EquipType : int32_t { 武器 = 0, 防具 = 1, 鞋子 = 2, 饰品 = 3 };

enum class Gender : int32_t { 男 = 0, 女 = 1, 傀儡 = 2 };

enum class GenderType : int32_t { 同性 = 0, 异性 = 1 };

enum class RoleType : int32_t { 侠客 = 0, 部队 = 1, 敌人 = 2, 援助 = 3 };

enum class SkillType : int32_t {
  Around = 0,
  Line = 1,
  Call = 2,
  Passive = 3,
  Halo = 4,
  Touch = 5,
  Boom = 6,
  Power = 7,
  Def = 8,
  Grab = 9,
  Invisible = 10,
  Blink = 11
};

enum class SkillTriggerType : int32_t {
  被动 = 0,
  间隔时间 = 1,
  攻击次数 = 2,
  攻击同一目标次数 = 3,
  概率触发 = 4
};

// 0-6 match the AtkType of the same value; 心法 suits every family.
enum class SkillAtkType : int32_t {
  拳法 = 0,
  剑法 = 1,
  刀法 = 2,
  棍法 = 3,
  暗器 = 4,
  奇门 = 5,
  医术 = 6,
  心法 = 7
};

// 1-3 equal Gender + 1.
enum class SkillGenderType : int32_t { 全部 = 0, 男 = 1, 女 = 2, 傀儡 = 3 };

// Camp filter relative to a reference unit.
enum class TargetCamp : int32_t { 我方 = 0, 敌方 = 1, 全部 = 2 };

enum class HaloTarget : int32_t { 全部 = 0, 门派 = 1, 单位 = 2, 性别 = 3 };

enum class BoomType : int32_t { 概率 = 0, 阵亡 = 1 };

enum class LineType : int32_t {
  直线运动 = 0,
  围绕运动 = 1,
  目标移动 = 2,
  目标位置 = 3,
  自身位置 = 4,
  目标跟随 = 5,
  自身跟随 = 6,
  随机位置直线 = 7
};

enum class Camp : int32_t { 我方 = 0, 敌方 = 1 };

// 1-6 raise, 7-13 lower a stat; 100-108 are control and damage-over-time states.
enum class BuffType : int32_t {
  无 = 0,
  增加攻击力 = 1,
  增加防御力 = 2,
  增加攻速 = 3,
  增加移速 = 4,
  增加命中 = 5,
  增加闪避 = 6,
  减少攻击力 = 7,
  减少防御力 = 8,
  减少攻速 = 9,
  减少移速 = 10,
  减少生命恢复 = 11,
  减少命中 = 12,
  减少闪避 = 13,
  封穴 = 100,
  中毒 = 101,
  魅惑 = 102,
  致盲 = 103,
  束缚 = 104,
  晕眩 = 105,
  重伤 = 106,
  即死 = 107,
  操纵 = 108
};

enum class DamageType : int32_t { NormalDamage = 0, TrueDamage = 1, RecoverDamage = 2 };

enum class DamageBonusType : int32_t { 攻击力 = 0, 力量 = 1, 体魄 = 2, 身法 = 3, 等级 = 4 };

// Reaction of a defence skill when its holder is hit.
enum class DefPassiveType : int32_t {
  减少体魄百分比伤害 = 0,
  攻击者中毒 = 1,
  攻击者减少攻速 = 2,
  攻击者受到自己伤害百分比 = 3,
  攻击者魅惑 = 4,
  受到暴击恢复 = 5,
  抵挡一次伤害 = 6,
  受到伤害将敌人拉近并反击 = 7
};

// Kind of a floating combat number; selects its colour gradient.
enum class DamageItemType : int32_t {
  伤害 = 0,
  暴击 = 1,
  反震伤害 = 2,
  恢复 = 3,
  中毒 = 4,
  闪避 = 5,
  格挡 = 6,
  反弹 = 7,
  援助 = 8,
  反击 = 9,
  真实伤害 = 10,
  即死 = 11,
  溅射 = 12,
  操控 = 13
};

enum class LevelItemType : int32_t { 关卡 = 0, 江湖 = 1 };

enum class ImportantLevelType : int32_t {
  基地生命 = 0,
  基地防御 = 1,
  训练等级 = 2,
  部队数量 = 3,
  部队生命 = 4,
  部队攻击 = 5,
  部队防御 = 6,
  部队攻速 = 7
};

enum class ImportantState : int32_t { 可升级 = 0, 未解锁 = 1, 已达上限 = 2 };

enum class IdentifyType : int32_t { 未鉴定 = 0, 已鉴定 = 1 };

enum class DuihuanType : int32_t { 侠客 = 0, 物品 = 1, 秘籍 = 2, 部队 = 3 };

enum class DuanzaoType : int32_t { 强化 = 0, 铭文 = 1, 镶嵌 = 2, 合成 = 3 };

enum class GiftType : int32_t { 权益 = 0, 金钱 = 1, 物品 = 2, 部队 = 3, 侠客 = 4 };

enum class EquipWindowSortType : int32_t { 默认排序 = 0, 阵容优先 = 1, 等级优先 = 2 };

// The member name is the clip name played.
enum class AnimationType : int32_t { Idle = 0, Move = 1, Atk = 2 };

enum class AnimationMoveType : int32_t {
  固定位置 = 0,
  跟随单位 = 1,
  围绕单位 = 2,
  方向移动 = 3,
  目标移动 = 4
};

enum class AnimationDamageType : int32_t { 仅一次 = 0, 时间间隔 = 1, 每次碰撞 = 2, 碰撞目标 = 3, 无伤害 = 4 };

enum class AnimationDurationType : int32_t { 播放一次 = 0, 循环播放 = 1, 持续时间 = 2 };
