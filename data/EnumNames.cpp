#include "data/EnumNames.h"

#include <cstddef>
#include <cstdint>

namespace {

// Names of an enumeration whose members run from 0 without gaps.
template <size_t N>
std::string_view NameAt(const std::string_view (&names)[N], int32_t value) {
  return value >= 0 && static_cast<size_t>(value) < N ? names[value] : std::string_view{};
}

}  // namespace

std::string_view EnumName(AtkType value) {
  static constexpr std::string_view kNames[] = {"拳掌", "剑", "刀", "棍棒", "暗器", "奇门", "医术"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(ItemType value) {
  static constexpr std::string_view kNames[] = {"道具", "秘籍", "宝石", "装备"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(ItemLevel value) {
  static constexpr std::string_view kNames[] = {"普通", "高级", "稀有", "珍贵", "绝世", "传说"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(EquipType value) {
  static constexpr std::string_view kNames[] = {"武器", "防具", "鞋子", "饰品"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(Gender value) {
  static constexpr std::string_view kNames[] = {"男", "女", "傀儡"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(GenderType value) {
  static constexpr std::string_view kNames[] = {"同性", "异性"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(RoleType value) {
  static constexpr std::string_view kNames[] = {"侠客", "部队", "敌人", "援助"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(SkillType value) {
  static constexpr std::string_view kNames[] = {"Around", "Line",  "Call", "Passive", "Halo",      "Touch",
                                                "Boom",   "Power", "Def",  "Grab",    "Invisible", "Blink"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(SkillTriggerType value) {
  static constexpr std::string_view kNames[] = {"被动", "间隔时间", "攻击次数", "攻击同一目标次数",
                                                "概率触发"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(SkillAtkType value) {
  static constexpr std::string_view kNames[] = {"拳法", "剑法", "刀法", "棍法",
                                                "暗器", "奇门", "医术", "心法"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(SkillGenderType value) {
  static constexpr std::string_view kNames[] = {"全部", "男", "女", "傀儡"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(TargetCamp value) {
  static constexpr std::string_view kNames[] = {"我方", "敌方", "全部"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(HaloTarget value) {
  static constexpr std::string_view kNames[] = {"全部", "门派", "单位", "性别"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(BoomType value) {
  static constexpr std::string_view kNames[] = {"概率", "阵亡"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(LineType value) {
  static constexpr std::string_view kNames[] = {"直线运动", "围绕运动", "目标移动", "目标位置",
                                                "自身位置", "目标跟随", "自身跟随", "随机位置直线"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(Camp value) {
  static constexpr std::string_view kNames[] = {"我方", "敌方"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(BuffType value) {
  // Stat buffs run 0-13, control and damage-over-time states 100-108.
  static constexpr std::string_view kStats[] = {
      "无",         "增加攻击力", "增加防御力", "增加攻速", "增加移速",     "增加命中", "增加闪避",
      "减少攻击力", "减少防御力", "减少攻速",   "减少移速", "减少生命恢复", "减少命中", "减少闪避"};
  static constexpr std::string_view kStates[] = {"封穴", "中毒", "魅惑", "致盲", "束缚",
                                                 "晕眩", "重伤", "即死", "操纵"};
  const auto v = static_cast<int32_t>(value);
  return v >= 100 ? NameAt(kStates, v - 100) : NameAt(kStats, v);
}

std::string_view EnumName(DamageType value) {
  static constexpr std::string_view kNames[] = {"NormalDamage", "TrueDamage", "RecoverDamage"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(DamageBonusType value) {
  static constexpr std::string_view kNames[] = {"攻击力", "力量", "体魄", "身法", "等级"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(DefPassiveType value) {
  static constexpr std::string_view kNames[] = {
      "减少体魄百分比伤害", "攻击者中毒",   "攻击者减少攻速", "攻击者受到自己伤害百分比",
      "攻击者魅惑",         "受到暴击恢复", "抵挡一次伤害",   "受到伤害将敌人拉近并反击"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(DamageItemType value) {
  static constexpr std::string_view kNames[] = {"伤害",     "暴击", "反震伤害", "恢复", "中毒",
                                                "闪避",     "格挡", "反弹",     "援助", "反击",
                                                "真实伤害", "即死", "溅射",     "操控"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(LevelItemType value) {
  static constexpr std::string_view kNames[] = {"关卡", "江湖"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(ImportantLevelType value) {
  static constexpr std::string_view kNames[] = {"基地生命", "基地防御", "训练等级", "部队数量",
                                                "部队生命", "部队攻击", "部队防御", "部队攻速"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(ImportantState value) {
  static constexpr std::string_view kNames[] = {"可升级", "未解锁", "已达上限"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(IdentifyType value) {
  static constexpr std::string_view kNames[] = {"未鉴定", "已鉴定"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(DuihuanType value) {
  static constexpr std::string_view kNames[] = {"侠客", "物品", "秘籍", "部队"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(DuanzaoType value) {
  static constexpr std::string_view kNames[] = {"强化", "铭文", "镶嵌", "合成"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(GiftType value) {
  static constexpr std::string_view kNames[] = {"权益", "金钱", "物品", "部队", "侠客"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(EquipWindowSortType value) {
  static constexpr std::string_view kNames[] = {"默认排序", "阵容优先", "等级优先"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(AnimationType value) {
  static constexpr std::string_view kNames[] = {"Idle", "Move", "Atk"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(AnimationMoveType value) {
  static constexpr std::string_view kNames[] = {"固定位置", "跟随单位", "围绕单位", "方向移动", "目标移动"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(AnimationDamageType value) {
  static constexpr std::string_view kNames[] = {"仅一次", "时间间隔", "每次碰撞", "碰撞目标", "无伤害"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(AnimationDurationType value) {
  static constexpr std::string_view kNames[] = {"播放一次", "循环播放", "持续时间"};
  return NameAt(kNames, static_cast<int32_t>(value));
}

std::string_view EnumName(PassiveType value) {
  static constexpr std::string_view kNames[] = {"生命值",
                                                "攻击力",
                                                "防御力",
                                                "移动速度",
                                                "攻击间隔",
                                                "攻击间隔百分比",
                                                "攻击范围",
                                                "攻击力百分比",
                                                "防御力百分比",
                                                "攻击速度",
                                                "移动速度百分比",
                                                "生命恢复",
                                                "生命恢复百分比",
                                                "命中",
                                                "闪避",
                                                "暴击",
                                                "吸血",
                                                "分裂箭",
                                                "溅射",
                                                "火场攻击",
                                                "火场攻速",
                                                "火场暴击",
                                                "逆火场攻击",
                                                "逆火场攻速",
                                                "逆火场暴击",
                                                "斩杀伤害",
                                                "减伤",
                                                "反震",
                                                "转伤",
                                                "暴击防御",
                                                "暴击伤害",
                                                "附加真实伤害",
                                                "无视护甲",
                                                "无视护甲百分比",
                                                "力量",
                                                "体魄",
                                                "身法",
                                                "格挡弹道",
                                                "反弹弹道",
                                                "背刺",
                                                "击杀恢复生命",
                                                "击杀恢复目标生命百分比",
                                                "击杀恢复自身生命百分比",
                                                "魅惑抗性",
                                                "封穴抗性",
                                                "致盲抗性",
                                                "束缚抗性",
                                                "中毒抗性",
                                                "晕眩抗性",
                                                "触发技能",
                                                "野兽伤害提高",
                                                "击杀单位增加攻击力百分比",
                                                "击杀单位增加防御力百分比",
                                                "血战",
                                                "拳掌伤害提高",
                                                "拳掌攻速提高",
                                                "拳掌攻击间隔提高",
                                                "剑术伤害提高",
                                                "剑术攻速提高",
                                                "剑术攻击间隔提高",
                                                "刀法伤害提高",
                                                "刀法攻速提高",
                                                "刀法攻击间隔提高",
                                                "棍法伤害提高",
                                                "棍法攻速提高",
                                                "棍法攻击间隔提高",
                                                "暗器伤害提高",
                                                "暗器攻速提高",
                                                "暗器攻击间隔提高",
                                                "奇门伤害提高",
                                                "奇门攻速提高",
                                                "奇门攻击间隔提高",
                                                "医术伤害提高",
                                                "医术攻速提高",
                                                "医术攻击间隔提高",
                                                "毒伤",
                                                "毒伤百分比",
                                                "伤害提高",
                                                "闪避后攻击",
                                                "异性伤害提高",
                                                "异性暴击提高",
                                                "战斗状态攻击提升",
                                                "战斗状态防御提升",
                                                "战斗状态攻速提升",
                                                "我方阵亡下次暴击",
                                                "独自一人攻击提升",
                                                "独自一人防御提升",
                                                "独自一人攻速提升",
                                                "独自一人移速增加",
                                                "受到暴击下次必暴击",
                                                "对攻击自己的单位伤害提升",
                                                "击杀单位提高移速",
                                                "连续攻击",
                                                "武器大师",
                                                "受到异性攻击增加闪避",
                                                "减速抗性",
                                                "受到伤害跟据防御减少",
                                                "生命上限百分比",
                                                "反击",
                                                "暴击转化",
                                                "减少复活时间百分比",
                                                "受到暴击伤害百分比",
                                                "闪避转换暴击",
                                                "暴击转换闪避",
                                                "附加真实伤害百分比",
                                                "反击恢复生命",
                                                "即死抗性",
                                                "重伤抗性",
                                                "毒抗",
                                                "连珠箭",
                                                "弹道",
                                                "双刀流",
                                                "操作",
                                                "技能暴击",
                                                "技能反弹",
                                                "弹道弹射",
                                                "受到技能伤害减少",
                                                "技能吸血",
                                                "全能吸血"};
  return NameAt(kNames, static_cast<int32_t>(value));
}
