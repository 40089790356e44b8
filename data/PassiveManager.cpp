#include "data/PassiveManager.h"

#include <cstdint>
#include <string_view>

#include "data/EnumNames.h"
#include "data/FloatToInt.h"
#include "data/SkillManager.h"
#include "engine/Log.h"
#include "foundation/UnityUtils.h"

namespace {

enum class TextForm {
  Value,     // prefix, " + n" or " - n", suffix
  Signed,    // prefix, the signed number, suffix
  Member,    // the member name, then " + n" or " - n"
  Interval,  // tenths of a second shown as seconds
  Skill,     // the name of the skill the value names
  Fixed,     // prefix alone (empty for the kinds that have no text)
};

struct PassiveTextRule {
  TextForm form;
  std::string_view prefix;
  std::string_view suffix;
};

constexpr PassiveTextRule V(std::string_view prefix, std::string_view suffix = {}) {
  return {TextForm::Value, prefix, suffix};
}
constexpr PassiveTextRule P(std::string_view prefix) {
  return {TextForm::Value, prefix, "%"};
}
constexpr PassiveTextRule Fixed(std::string_view text = {}) {
  return {TextForm::Fixed, text, {}};
}
constexpr PassiveTextRule kMember{TextForm::Member, {}, {}};

constexpr PassiveTextRule kTextRules[kPassiveTypeCount] = {
    V("血量"),
    V("攻击力"),
    V("防御力"),
    V("移动速度"),
    {TextForm::Interval, "攻击间隔 ", "秒"},
    P("攻击间隔"),
    V("攻击范围"),
    P("攻击力"),
    P("防御力"),
    P("攻击速度"),
    P("移动速度"),  // 10
    V("生命恢复"),
    P("生命恢复"),
    V("命中"),
    V("闪避"),
    P("暴击"),
    P("吸血"),
    V("弹道分裂"),
    P("溅射"),
    P("火场攻击"),
    P("火场攻速"),  // 20
    P("火场暴击"),
    P("逆火场攻击"),
    P("逆火场攻速"),
    P("逆火场暴击"),
    P("斩杀伤害"),
    P("受到伤害"),
    P("反震"),
    P("反弹伤害"),
    P("暴击防御"),
    P("暴击伤害提高"),  // 30
    V("真实伤害"),
    V("无视护甲"),
    P("无视护甲"),
    V("力量"),
    V("体魄"),
    V("身法"),
    P("格挡弹道"),
    P("反弹弹道"),
    P("背刺"),
    V("击杀恢复"),  // 40
    P("击杀吸取"),
    P("击杀恢复"),
    kMember,
    kMember,
    kMember,
    kMember,
    kMember,
    kMember,
    {TextForm::Skill, "触发技能：", {}},
    P("对野兽伤害"),  // 50
    P("击杀攻击力"),
    P("击杀防御力"),
    V("濒死", "秒"),
    P("拳掌伤害"),
    P("拳掌攻速"),
    P("拳掌攻击间隔"),
    P("剑术伤害"),
    P("剑术攻速"),
    P("剑术攻击间隔"),
    P("刀法伤害"),  // 60
    P("刀法攻速"),
    P("刀法攻击间隔"),
    P("棍法伤害"),
    P("棍法攻速"),
    P("棍法攻击间隔"),
    P("暗器伤害"),
    P("暗器攻速"),
    P("暗器攻击间隔"),
    P("奇门伤害"),
    P("奇门攻速"),  // 70
    P("奇门攻击间隔"),
    P("治疗效果"),
    P("治疗攻速"),
    P("治疗攻击间隔"),
    V("毒伤"),
    P("毒伤"),
    P("伤害"),
    {TextForm::Signed, "闪避后", "%反击"},
    P("异性伤害"),
    P("异性暴击"),  // 80
    P("战斗状态攻击"),
    P("战斗状态防御"),
    P("战斗状态攻速"),
    Fixed("我方单位阵亡下次必定暴击"),
    P("独自作战攻击"),
    P("独自作战防御"),
    P("独自作战攻速"),
    V("独自作战移速"),
    Fixed("受到暴击下次必暴击"),
    P("对攻击自己的单位伤害"),  // 90
    V("击杀单位速度"),
    Fixed("击杀单位后直接进入下一状态"),
    Fixed("跟据装备武器稀有度提升伤害"),
    V("受到异性攻击闪避"),
    P("减速抗性"),
    {TextForm::Signed, "受到伤害 - 防御 * ", "%"},
    P("生命上限"),
    P("反击"),
    Fixed("无法暴击，暴击几率与暴击伤害转化为伤害"),
    P("复活时间"),  // 100
    P("受到暴击伤害"),
    P("闪避转换暴击"),
    P("暴击转换闪避"),
    P("真实伤害"),
    V("反击恢复"),
    kMember,
    kMember,
    V("毒抗"),
    V("连珠箭"),
    Fixed(),  // 110
    Fixed(),
    V("操纵"),
    V("技能暴击"),
    Fixed(),
    Fixed(),
    {TextForm::Signed, "受到技能伤害 - ", "%"},
    P("技能吸血"),
    P("全能吸血"),
};

// Magnitude without overflow for the most negative int.
int64_t Magnitude(int value) {
  return value < 0 ? -static_cast<int64_t>(value) : value;
}

std::string IntervalText(int value) {
  int64_t tenths = Magnitude(value);
  return std::string(value >= 0 ? "+" : "-") + " " + std::to_string(tenths / 10) + "." +
         std::to_string(tenths % 10);
}

// ceil(product / 100) with the product taken as an integer, then divided in single precision.
int CeilPercent(int64_t product) {
  return CeilToInt(static_cast<float>(product) / 100.0f);
}

// Lower-bound percentage of max by equipment level band (levels 11 to 100).
int LowerBoundPercent(int level) {
  static constexpr int kBandPercents[] = {5, 15, 20, 25, 30, 35, 40, 55, 50};
  return kBandPercents[(level - 11) / 10];
}

struct GemFractions {
  float lower;
  float upper;
};

GemFractions GemValueFractions(int gemstoneLevel) {
  static constexpr GemFractions kFractions[] = {{0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.4f}, {0.4f, 0.5f},
                                                {0.5f, 0.6f}, {0.6f, 0.7f}, {0.7f, 0.8f}, {0.8f, 0.9f}};
  if (gemstoneLevel >= 1 && gemstoneLevel <= 8) return kFractions[gemstoneLevel - 1];
  return {0.9f, 1.0f};
}

std::vector<PassiveType> Kinds(std::initializer_list<int> values) {
  std::vector<PassiveType> kinds;
  kinds.reserve(values.size());
  for (int value : values) kinds.push_back(static_cast<PassiveType>(value));
  return kinds;
}

void AppendKinds(std::vector<PassiveType>& kinds, int first, int last) {
  for (int value = first; value <= last; ++value) kinds.push_back(static_cast<PassiveType>(value));
}

}  // namespace

bool PassiveManager::Init() {
  _passiveRanges = {};
  using enum PassiveType;
  AddPassiveRange(生命值, 5, 1000);
  AddPassiveRange(攻击力, 1, 200);
  AddPassiveRange(防御力, 1, 100);
  AddPassiveRange(移动速度, 5, 20);
  AddPassiveRange(攻击间隔, 1, 10);
  AddPassiveRange(攻击间隔百分比, 1, 10);
  AddPassiveRange(攻击范围, 5, 20);
  AddPassiveRange(攻击力百分比, 1, 12);
  AddPassiveRange(防御力百分比, 1, 12);
  AddPassiveRange(攻击速度, 1, 30);
  AddPassiveRange(移动速度百分比, 1, 15);
  AddPassiveRange(生命恢复, 1, 100);
  AddPassiveRange(生命恢复百分比, 1, 10);
  AddPassiveRange(命中, 1, 50);
  AddPassiveRange(闪避, 1, 25);
  AddPassiveRange(暴击, 1, 25);
  AddPassiveRange(吸血, 5, 15);
  AddPassiveRange(分裂箭, 1, 5);
  AddPassiveRange(溅射, 10, 40);
  AddPassiveRange(火场攻击, 10, 20);
  AddPassiveRange(逆火场攻击, 10, 20);
  AddPassiveRange(斩杀伤害, 10, 20);
  AddPassiveRange(火场攻速, 10, 30);
  AddPassiveRange(逆火场攻速, 10, 30);
  AddPassiveRange(火场暴击, 10, 40);
  AddPassiveRange(逆火场暴击, 10, 40);
  AddPassiveRange(减伤, 1, 6);
  AddPassiveRange(反震, 1, 15);
  AddPassiveRange(转伤, 1, 10);
  AddPassiveRange(暴击防御, 1, 20);
  AddPassiveRange(暴击伤害, 10, 25);
  AddPassiveRange(附加真实伤害, 5, 100);
  AddPassiveRange(附加真实伤害百分比, 1, 5);
  AddPassiveRange(无视护甲, 1, 50);
  AddPassiveRange(无视护甲百分比, 1, 12);
  AddPassiveRange(力量, 1, 50);
  AddPassiveRange(体魄, 1, 50);
  AddPassiveRange(身法, 1, 50);
  AddPassiveRange(格挡弹道, 1, 15);
  AddPassiveRange(背刺, 1, 15);
  AddPassiveRange(反弹弹道, 1, 8);
  AddPassiveRange(击杀恢复生命, 5, 100);
  for (int kind = static_cast<int>(魅惑抗性); kind <= static_cast<int>(晕眩抗性); ++kind) {
    AddPassiveRange(static_cast<PassiveType>(kind), 10, 30);
  }
  AddPassiveRange(减速抗性, 10, 50);
  for (int kind = static_cast<int>(拳掌伤害提高); kind <= static_cast<int>(医术攻击间隔提高); ++kind) {
    AddPassiveRange(static_cast<PassiveType>(kind), 1, 12);
  }
  AddPassiveRange(毒伤, 5, 50);
  AddPassiveRange(毒伤百分比, 10, 50);
  AddPassiveRange(伤害提高, 1, 10);
  AddPassiveRange(异性伤害提高, 1, 15);
  AddPassiveRange(异性暴击提高, 1, 15);
  AddPassiveRange(战斗状态攻击提升, 1, 10);
  AddPassiveRange(战斗状态防御提升, 1, 10);
  AddPassiveRange(战斗状态攻速提升, 1, 20);
  AddPassiveRange(受到异性攻击增加闪避, 10, 50);
  AddPassiveRange(反击, 5, 15);
  AddPassiveRange(减少复活时间百分比, 10, 40);
  return true;
}

void PassiveManager::AddPassiveRange(PassiveType passiveType, int minValue, int maxValue) {
  auto index = static_cast<int32_t>(passiveType);
  if (index < 0 || index >= kPassiveTypeCount) return;
  _passiveRanges[index] = PassiveRangeData{passiveType, minValue, maxValue};
}

const PassiveRangeData* PassiveManager::GetPassiveRangeData(PassiveType passiveType) const {
  auto index = static_cast<int32_t>(passiveType);
  if (index < 0 || index >= kPassiveTypeCount || !_passiveRanges[index]) return nullptr;
  return &*_passiveRanges[index];
}

std::array<int, 2> PassiveManager::GetPassiveRange(PassiveType passiveType, int level) const {
  const PassiveRangeData* range = GetPassiveRangeData(passiveType);
  if (!range) {
    engine::LogError("passive kind " + std::to_string(static_cast<int32_t>(passiveType)) + " has no range");
    return {0, 0};
  }
  if (level == 1) return {range->MinValue, range->MinValue};
  int upper = CeilPercent(static_cast<int64_t>(level) * range->MaxValue);
  if (level <= 10 || level > 100) return {range->MinValue, upper};
  int lower = CeilPercent(static_cast<int64_t>(range->MaxValue) * LowerBoundPercent(level));
  return {lower, upper};
}

int PassiveManager::CreatePassiveValue(PassiveType passiveType, int gemstoneLevel) const {
  const PassiveRangeData* range = GetPassiveRangeData(passiveType);
  if (!range) {
    engine::LogError("passive kind " + std::to_string(static_cast<int32_t>(passiveType)) + " has no range");
    return 0;
  }
  auto spread = static_cast<float>(range->MaxValue - range->MinValue);
  auto min = static_cast<float>(range->MinValue);
  GemFractions fractions = GemValueFractions(gemstoneLevel);
  int lower = CeilToInt(spread * fractions.lower + min);
  int upper = CeilToInt(spread * fractions.upper + min);
  return UnityUtils::Range(lower, upper);
}

std::vector<PassiveType> PassiveManager::WuqiNormalPassiveTypes() {
  return Kinds({1, 7, 6, 4, 5, 6, 13, 14, 15, 16, 25, 30, 31, 32, 33, 34, 35, 36, 39, 40, 13, 98});
}

std::vector<PassiveType> PassiveManager::WuqiJinzhanPassiveTypes() {
  std::vector<PassiveType> kinds = WuqiNormalPassiveTypes();
  for (PassiveType kind : Kinds({19, 20, 21, 22, 23, 24, 18})) kinds.push_back(kind);
  return kinds;
}

std::vector<PassiveType> PassiveManager::WuqiYuanchengPassiveTypes() {
  std::vector<PassiveType> kinds = WuqiNormalPassiveTypes();
  for (PassiveType kind : Kinds({19, 20, 21, 22, 23, 24, 17})) kinds.push_back(kind);
  return kinds;
}

std::vector<PassiveType> PassiveManager::WuqiRecoverPassiveTypes() {
  return Kinds({1, 7, 6, 4, 5, 6, 13, 14, 15, 30, 31, 34, 35, 36, 19, 20, 21, 22, 23, 24});
}

std::vector<PassiveType> PassiveManager::FangjuPassiveTypes() {
  return Kinds({0, 2, 8, 11, 12, 26, 27, 28, 29, 34, 35, 36, 37, 38, 43, 44, 45, 46, 47, 48, 94});
}

std::vector<PassiveType> PassiveManager::XieziPassiveTypes() {
  return Kinds({0, 2, 8, 3, 10, 34, 35, 36, 14});
}

std::vector<PassiveType> PassiveManager::ShipinPassiveTypes() {
  std::vector<PassiveType> kinds;
  kinds.reserve(80);
  AppendKinds(kinds, 0, 31);
  kinds.push_back(PassiveType::附加真实伤害百分比);
  AppendKinds(kinds, 32, 40);
  AppendKinds(kinds, 43, 48);
  AppendKinds(kinds, 54, 77);
  AppendKinds(kinds, 79, 83);
  for (PassiveType kind : Kinds({94, 98, 100})) kinds.push_back(kind);
  return kinds;
}

std::string PassiveManager::PassiveText(PassiveType passiveType, int value) const {
  auto index = static_cast<int32_t>(passiveType);
  if (index < 0 || index >= kPassiveTypeCount) return {};
  const PassiveTextRule& rule = kTextRules[index];
  switch (rule.form) {
    case TextForm::Value:
      return std::string(rule.prefix) + PassiveValueText(value) + std::string(rule.suffix);
    case TextForm::Signed:
      return std::string(rule.prefix) + std::to_string(value) + std::string(rule.suffix);
    case TextForm::Member:
      return std::string(EnumName(passiveType)) + PassiveValueText(value);
    case TextForm::Interval:
      return std::string(rule.prefix) + IntervalText(value) + std::string(rule.suffix);
    case TextForm::Skill:
      return std::string(rule.prefix) + SkillManager::Instance().SkillName(value);
    case TextForm::Fixed:
      return std::string(rule.prefix);
  }
  return {};
}

std::string PassiveManager::PassiveText(const Passive& passive) const {
  return PassiveText(passive.PassiveType, passive.Value);
}

std::string PassiveManager::PassiveValueText(int value) {
  return (value >= 0 ? " + " : " - ") + std::to_string(Magnitude(value));
}

std::string PassiveManager::GemstonePassiveName(PassiveType passiveType) {
  return std::string(EnumName(passiveType));
}
