#include <gtest/gtest.h>

#include "data/EnumNames.h"
#include "data/Passive.h"
#include "data/RoleSkillIds.h"
#include "data/SkillTrigger.h"

namespace {

template <class E>
E As(int value) {
  return static_cast<E>(value);
}

TEST(EnumNames, MembersAreTheGameWords) {
  EXPECT_EQ(EnumName(AtkType::医术), "医术");
  EXPECT_EQ(EnumName(ItemType::装备), "装备");
  EXPECT_EQ(EnumName(ItemLevel::传说), "传说");
  EXPECT_EQ(EnumName(EquipType::饰品), "饰品");
  EXPECT_EQ(EnumName(SkillType::Blink), "Blink");
  EXPECT_EQ(EnumName(SkillAtkType::心法), "心法");
  EXPECT_EQ(EnumName(SkillGenderType::傀儡), "傀儡");
  EXPECT_EQ(EnumName(TargetCamp::全部), "全部");
  EXPECT_EQ(EnumName(DamageBonusType::等级), "等级");
  EXPECT_EQ(EnumName(ImportantLevelType::部队攻速), "部队攻速");
  EXPECT_EQ(EnumName(DamageItemType::操控), "操控");
  EXPECT_EQ(EnumName(AnimationType::Atk), "Atk");
  EXPECT_EQ(EnumName(AnimationDurationType::持续时间), "持续时间");
}

TEST(EnumNames, BuffTypeNamesAcrossTheGap) {
  EXPECT_EQ(EnumName(BuffType::无), "无");
  EXPECT_EQ(EnumName(BuffType::减少闪避), "减少闪避");
  EXPECT_EQ(EnumName(BuffType::封穴), "封穴");
  EXPECT_EQ(EnumName(BuffType::操纵), "操纵");
  EXPECT_EQ(static_cast<int>(BuffType::封穴), 100);
  for (int value : {-1, 14, 20, 99, 109, 1000}) {
    EXPECT_EQ(EnumName(As<BuffType>(value)), "") << value;
  }
}

TEST(EnumNames, ValuesThatNameNoMemberGiveTheEmptyText) {
  for (int value : {-1, 7, 1 << 30}) {
    EXPECT_EQ(EnumName(As<AtkType>(value)), "") << value;
  }
  EXPECT_EQ(EnumName(As<ItemLevel>(6)), "");
  EXPECT_EQ(EnumName(As<SkillType>(12)), "");
  EXPECT_EQ(EnumName(As<DamageItemType>(14)), "");
  EXPECT_EQ(EnumName(As<Camp>(2)), "");
  EXPECT_EQ(EnumName(As<PassiveType>(119)), "");
  EXPECT_EQ(EnumName(As<PassiveType>(-1)), "");
}

TEST(EnumNames, PassiveTypeRunsWithoutGapsTo118) {
  EXPECT_EQ(kPassiveTypeCount, 119);
  EXPECT_EQ(EnumName(PassiveType::生命值), "生命值");
  EXPECT_EQ(EnumName(PassiveType::触发技能), "触发技能");
  EXPECT_EQ(static_cast<int>(PassiveType::触发技能), 49);
  EXPECT_EQ(EnumName(PassiveType::弹道), "弹道");
  EXPECT_EQ(static_cast<int>(PassiveType::弹道), 110);
  EXPECT_EQ(EnumName(PassiveType::全能吸血), "全能吸血");
  for (int value = 0; value < kPassiveTypeCount; ++value) {
    EXPECT_FALSE(EnumName(As<PassiveType>(value)).empty()) << value;
  }
}

TEST(SharedRecords, ConstructionLeavesTypeDefaults) {
  EXPECT_EQ(Passive{}, (Passive{PassiveType::生命值, 0}));
  EXPECT_EQ(SkillTrigger{}, (SkillTrigger{SkillTriggerType::被动, 0}));
  RoleSkillIds ids;
  EXPECT_EQ(ids.talentSkillId + ids.skillId1 + ids.skillId2 + ids.skillId3 + ids.skillId4 + ids.skillId5, 0);
}

}  // namespace
