#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "data/EnumNames.h"
#include "data/SkillManager.h"

namespace {

std::string SkillRow(int id, int kind, const std::string& detail, const std::string& trigger = "2#3",
                     const std::string& name = "技能") {
  return std::to_string(id) + "," + name + ",icon" + std::to_string(id) + ",1,2," + trigger + "," +
         std::to_string(kind) + ",一级#二级#三级#四级," + detail;
}

const std::string kAroundLevels = "10@0@50@20@300#20@1@60@25@350#30@2@70@30@400#40@3@80@35@450";

// Loads the rows into a fresh manager, failing the test when they do not load.
class SkillTable : public ::testing::Test {
 protected:
  void Load(const std::vector<std::string>& rows) { ASSERT_TRUE(skills_.InitFromText(Table(rows))); }
  template <class Detail>
  const Detail& DetailOf(int id) {
    const SkillData* skill = skills_.SkillData(id);
    EXPECT_NE(skill, nullptr);
    const auto* detail = skill ? dynamic_cast<const Detail*>(skill->SkillDetail.get()) : nullptr;
    EXPECT_NE(detail, nullptr);
    static const Detail none;
    return detail ? *detail : none;
  }

  SkillManager skills_;
};

TEST_F(SkillTable, RowToRecord) {
  Load({SkillRow(1, 0, "5#150#1#7#" + kAroundLevels)});
  const SkillData* skill = skills_.SkillData(1);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->SkillName, "技能");
  EXPECT_EQ(skill->SkillIcon, "Textures/SkillIcon/icon1");
  EXPECT_EQ(skill->SkillAtkType, SkillAtkType::剑法);
  EXPECT_EQ(skill->SkillGenderType, SkillGenderType::女);
  EXPECT_EQ(skill->SkillTrigger, (SkillTrigger{SkillTriggerType::攻击次数, 3}));
  EXPECT_EQ(skill->SkillType, SkillType::Around);
  EXPECT_EQ(skill->Desc, "一级");
  EXPECT_EQ(skill->Desc2, "二级");
  EXPECT_EQ(skill->Desc3, "三级");
  EXPECT_EQ(skill->Desc4, "四级");
}

TEST_F(SkillTable, AroundDetail) {
  Load({SkillRow(1, 0, "5#150#1#7#" + kAroundLevels)});
  const auto& d = DetailOf<AroundSkillDetail>(1);
  EXPECT_EQ(d.AnimationId, 5);
  EXPECT_EQ(d.Range, 150);
  EXPECT_EQ(d.DamageType, DamageType::TrueDamage);
  EXPECT_EQ(d.Bufftype, BuffType::减少攻击力);
  EXPECT_EQ(d.Param1.Damage, 10);
  EXPECT_EQ(d.Param1.DamageBonusType, DamageBonusType::攻击力);
  EXPECT_EQ(d.Param1.DamageBonusPre, 50);
  EXPECT_EQ(d.Param1.BuffValue, 20);
  EXPECT_FLOAT_EQ(d.Param1.BuffTime, 3.0f);
  EXPECT_EQ(d.Param4.Damage, 40);
  EXPECT_EQ(d.Param4.DamageBonusType, DamageBonusType::身法);
  EXPECT_FLOAT_EQ(d.Param4.BuffTime, 4.5f);
}

TEST_F(SkillTable, LineDetailPutsTheIntervalBeforeTheSpeed) {
  Load({SkillRow(
      2, 1, "6#0#10#400#2#30#1#2#50#5#8#1@10@0@50@5@200#2@20@1@60@6@210#3@30@2@70@7@220#4@40@3@80@8@230")});
  const auto& d = DetailOf<LineSkillDetail>(2);
  EXPECT_EQ(d.AnimationId, 6);
  EXPECT_EQ(d.DamageType, DamageType::NormalDamage);
  EXPECT_EQ(d.Bufftype, BuffType::减少移速);
  EXPECT_EQ(d.range, 400);
  EXPECT_EQ(d.lineType, LineType::目标移动);
  EXPECT_EQ(d.lineParam, 30);
  EXPECT_EQ(d.animationDamageType, AnimationDamageType::时间间隔);
  EXPECT_EQ(d.animationDurationType, AnimationDurationType::持续时间);
  EXPECT_EQ(d.durationTime, 50);
  EXPECT_EQ(d.intervalTime, 5);
  EXPECT_EQ(d.speed, 8);
  EXPECT_EQ(d.Param2.count, 2);
  EXPECT_EQ(d.Param2.Damage, 20);
  EXPECT_EQ(d.Param2.DamageBonusType, DamageBonusType::力量);
  EXPECT_EQ(d.Param2.DamageBonusPre, 60);
  EXPECT_EQ(d.Param2.BuffValue, 6);
  EXPECT_FLOAT_EQ(d.Param2.BuffTime, 2.1f);
  EXPECT_FLOAT_EQ(skills_.DamageIntervalTime(2), 0.5f);
  EXPECT_EQ(skills_.LineDamageType(2), AnimationDamageType::时间间隔);
  EXPECT_FLOAT_EQ(SkillManager::LineAnimationDurationTime(&d), 5.0f);
}

TEST_F(SkillTable, CallDetail) {
  Load({SkillRow(3, 2, "1@20@2@5@50@1500#0@21@3@6@60@1600#0@22@4@7@70@1700#1@23@5@8@80@1800")});
  const auto& d = DetailOf<CallSkillDetail>(3);
  EXPECT_TRUE(d.Param1.IsFenshen);
  EXPECT_EQ(d.Param1.RoleId, 20);
  EXPECT_EQ(d.Param1.Count, 2);
  EXPECT_EQ(d.Param1.MaxCount, 5);
  EXPECT_EQ(d.Param1.InheritValue, 50);
  EXPECT_FLOAT_EQ(d.Param1.DurationTime, 15.0f);
  EXPECT_FALSE(d.Param2.IsFenshen);
  EXPECT_EQ(d.Param3.RoleId, 22);
  EXPECT_TRUE(d.Param4.IsFenshen);
}

TEST_F(SkillTable, PassiveListsKeepOrderAndDuplicates) {
  Load({SkillRow(4, 3, "7$10@7$5###1$20", "4#30")});
  const auto& d = DetailOf<PassiveSkillDetail>(4);
  EXPECT_EQ(d.Param1.passives,
            (std::vector<Passive>{{PassiveType::攻击力百分比, 10}, {PassiveType::攻击力百分比, 5}}));
  EXPECT_TRUE(d.Param2.passives.empty());
  EXPECT_TRUE(d.Param3.passives.empty());
  EXPECT_EQ(d.Param4.passives, (std::vector<Passive>{{PassiveType::攻击力, 20}}));
  // A passive skill never fires from its trigger; the parameter stays as read.
  EXPECT_EQ(skills_.SkillData(4)->SkillTrigger, (SkillTrigger{SkillTriggerType::被动, 30}));
}

TEST_F(SkillTable, HaloDetail) {
  Load({SkillRow(5, 4, "2#3#10#11#12#2#1#0$5##1$20@2$30#")});
  const auto& d = DetailOf<HaloSkillDetail>(5);
  EXPECT_EQ(d.HaloTarget, HaloTarget::单位);
  EXPECT_EQ(d.MenpaiId, 3);
  EXPECT_EQ(d.RoleId1, 10);
  EXPECT_EQ(d.RoleId2, 11);
  EXPECT_EQ(d.RoleId3, 12);
  EXPECT_EQ(d.Camp, TargetCamp::全部);
  EXPECT_EQ(d.gender, Gender::女);
  EXPECT_EQ(d.Param1.passives, (std::vector<Passive>{{PassiveType::生命值, 5}}));
  EXPECT_TRUE(d.Param2.passives.empty());
  EXPECT_EQ(d.Param3.passives.size(), 2u);
  EXPECT_TRUE(d.Param4.passives.empty());
}

TEST_F(SkillTable, TouchDetail) {
  Load({SkillRow(6, 5, "30#2#101#1#" + kAroundLevels)});
  const auto& d = DetailOf<TouchSkillDetail>(6);
  EXPECT_EQ(d.Rate, 30);
  EXPECT_EQ(d.DamageType, DamageType::RecoverDamage);
  EXPECT_EQ(d.Bufftype, BuffType::中毒);
  EXPECT_TRUE(d.OnlyYi);
  EXPECT_EQ(d.Param3.Damage, 30);
  EXPECT_TRUE(skills_.IsTouch(6));
  EXPECT_FALSE(skills_.IsDeadTouch(6));
}

TEST_F(SkillTable, BoomDetailAndItsForcedTrigger) {
  Load({SkillRow(7, 6, "8#200#1#25#1#103#0#" + kAroundLevels, "4#30"),
        SkillRow(8, 6, "8#200#0#25#0#0#1#" + kAroundLevels)});
  const auto& d = DetailOf<BoomSKillDetail>(7);
  EXPECT_EQ(d.AnimationId, 8);
  EXPECT_EQ(d.Range, 200);
  EXPECT_EQ(d.BoomType, BoomType::阵亡);
  EXPECT_EQ(d.Rate, 25);
  EXPECT_EQ(d.DamageType, DamageType::TrueDamage);
  EXPECT_EQ(d.BuffType, BuffType::致盲);
  EXPECT_FALSE(d.OnlyYi);
  EXPECT_EQ(skills_.SkillData(7)->SkillTrigger, (SkillTrigger{SkillTriggerType::被动, 30}));
  EXPECT_TRUE(skills_.IsDeadTouch(7));
  EXPECT_FALSE(skills_.IsTouch(7));
  EXPECT_TRUE(skills_.IsTouch(8));
  EXPECT_TRUE(DetailOf<BoomSKillDetail>(8).OnlyYi);
}

TEST_F(SkillTable, PowerDetailReadsTheBonusTypeFirst) {
  Load({SkillRow(9, 7, "9#1#105#20#150#300#1#0@50@10@200#1@60@11@210#2@70@12@220#3@80@13@230")});
  const auto& d = DetailOf<PowerSkillDetail>(9);
  EXPECT_EQ(d.AnimationId, 9);
  EXPECT_TRUE(d.IsCritical);
  EXPECT_EQ(d.BuffType, BuffType::晕眩);
  EXPECT_EQ(d.Rate, 20);
  EXPECT_EQ(d.Range, 150);
  EXPECT_EQ(d.BlinkRange, 300);
  EXPECT_TRUE(d.IsJuhe);
  EXPECT_EQ(d.Param2.DamageBonusType, DamageBonusType::力量);
  EXPECT_EQ(d.Param2.DamagePre, 60);
  EXPECT_EQ(d.Param2.BuffValue, 11);
  EXPECT_FLOAT_EQ(d.Param2.BuffTime, 2.1f);
  EXPECT_EQ(skills_.GetBlinkRange(9), 300);
  EXPECT_TRUE(skills_.IsPower(9));
  EXPECT_EQ(SkillManager::GetPowerSkillParam(&d, 4), &d.Param4);
}

TEST_F(SkillTable, DefDetail) {
  Load({SkillRow(10, 8, "40#1@5@300#2@6@310#3@7@320#7@8@330", "1#50")});
  const auto& d = DetailOf<DefSkillDetail>(10);
  EXPECT_EQ(d.Rate, 40);
  EXPECT_EQ(d.Param1.PassiveType, DefPassiveType::攻击者中毒);
  EXPECT_EQ(d.Param1.Value, 5);
  EXPECT_FLOAT_EQ(d.Param1.Param, 3.0f);
  EXPECT_EQ(d.Param4.PassiveType, DefPassiveType::受到伤害将敌人拉近并反击);
  EXPECT_EQ(skills_.SkillData(10)->SkillTrigger.SkillTriggerType, SkillTriggerType::被动);
}

TEST_F(SkillTable, GrabDetail) {
  Load({SkillRow(11, 9, "11#300@250@100@0@50#310@260@110@1@60#320@270@120@2@70#330@280@130@3@80", "1#50")});
  const auto& d = DetailOf<GrabSkillDetail>(11);
  EXPECT_EQ(d.AnimationId, 11);
  EXPECT_FLOAT_EQ(d.Param1.CdTime, 3.0f);
  EXPECT_FLOAT_EQ(d.Param1.Range, 2.5f);
  EXPECT_EQ(d.Param1.Damage, 100);
  EXPECT_EQ(d.Param1.DamageBonusType, DamageBonusType::攻击力);
  EXPECT_EQ(d.Param1.DamageBonusPre, 50);
  EXPECT_EQ(skills_.GetGrabSkillParam(11, 3), &d.Param3);
  EXPECT_EQ(skills_.SkillData(11)->SkillTrigger.SkillTriggerType, SkillTriggerType::被动);
}

TEST_F(SkillTable, InvisibleAndBlinkDetails) {
  Load({SkillRow(12, 10, "1#500@30@150#510@31@160#520@32@170#530@33@180", "1#100"),
        SkillRow(13, 11, "800@300@50#810@310@60#820@320@70#830@330@80", "1#80")});
  const auto& hide = DetailOf<InvisibleSkillDetail>(12);
  EXPECT_TRUE(hide.Circle);
  EXPECT_FLOAT_EQ(hide.Param1.cdTime, 5.0f);
  EXPECT_EQ(hide.Param1.speed, 30);
  EXPECT_EQ(hide.Param1.atkPre, 150);
  EXPECT_EQ(skills_.GetInvisibleSkillParam(12, 2), &hide.Param2);
  const auto& blink = DetailOf<BlinkSkillDatail>(13);
  EXPECT_FLOAT_EQ(blink.Param4.cdTime, 8.3f);
  EXPECT_EQ(blink.Param4.range, 330);
  EXPECT_EQ(blink.Param4.speedPre, 80);
  EXPECT_EQ(skills_.GetBlinkParam(13, 4), &blink.Param4);
  // Timed kinds keep the trigger the table gives.
  EXPECT_EQ(skills_.SkillData(12)->SkillTrigger, (SkillTrigger{SkillTriggerType::间隔时间, 100}));
}

TEST_F(SkillTable, AKindOutsideTheTwelveHasNoDetail) {
  Load({SkillRow(14, 12, "anything at all")});
  ASSERT_NE(skills_.SkillData(14), nullptr);
  EXPECT_EQ(skills_.SkillData(14)->SkillDetail, nullptr);
  EXPECT_FALSE(skills_.IsTouch(14));
  EXPECT_FALSE(skills_.GetBuff(14, 1).has_value());
}

TEST_F(SkillTable, FieldsBeyondTheGrammarAreIgnored) {
  Load({SkillRow(15, 11, "800@300@50@9#810@310@60#820@320@70#830@330@80#extra")});
  EXPECT_EQ(DetailOf<BlinkSkillDatail>(15).Param1.speedPre, 50);
}

struct BadSkill {
  std::string row;
  std::string where;
};

TEST(SkillTableErrors, MalformedRowsNameTheTableLineAndCell) {
  const BadSkill cases[] = {
      {"1,name,icon,0,0,2#3,0,a#b#c#d", "table Skill, line 2: the row has 8 cells, the table needs 9"},
      {SkillRow(1, 0, "5#150#1#7#" + kAroundLevels, "2"), "table Skill, line 2, cell 5"},
      {SkillRow(1, 0, "5#150#1#7#" + kAroundLevels, "2#x"),
       "table Skill, line 2, cell 5: \"x\" is not an integer"},
      {"1,name,icon,0,0,2#3,0,a#b#c,5#150#1#7#" + kAroundLevels, "table Skill, line 2, cell 7"},
      {SkillRow(1, 0, "5#150#1#7#10@0@50@20@300"), "cell 8: the Around detail has 5 fields, needs 8"},
      {SkillRow(1, 0, "5#150#1#7#10@0@50@20@300#20@1@60@25#1@1@1@1@1#1@1@1@1@1"),
       "cell 8: level 2 of the Around detail has 4 parts, needs 5"},
      {SkillRow(1, 3, "7$10@7###"), "cell 8: passive 2 of level 1 of the Passive detail has 1 part, needs 2"},
      {SkillRow(1, 7, "9#1#105#20#150#300#1#0@50@10@2.5#1@1@1@1#1@1@1@1#1@1@1@1"),
       "table Skill, line 2, cell 8: \"2.5\" is not an integer"},
      {SkillRow(1, 4, "1#3#10#11#12#2#x####"), "cell 8: \"x\" is not an integer"},
      {"x,name,icon,0,0,2#3,0,a#b#c#d,", "table Skill, line 2, cell 0"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    SkillManager skills;
    EXPECT_FALSE(skills.InitFromText(Table({c.row}))) << c.row;
    EXPECT_NE(log.Joined().find(c.where), std::string::npos) << c.row << "\n" << log.Joined();
    EXPECT_FALSE(skills.HasSkill(1));
  }
}

TEST(SkillTableErrors, RepeatedIdStopsLoading) {
  LogCapture log;
  SkillManager skills;
  EXPECT_FALSE(skills.InitFromText(
      Table({SkillRow(1, 11, "1@1@1#1@1@1#1@1@1#1@1@1"), SkillRow(1, 11, "1@1@1#1@1@1#1@1@1#1@1@1")})));
  EXPECT_NE(log.Joined().find("table Skill, line 3, cell 0: repeated id 1"), std::string::npos)
      << log.Joined();
}

TEST_F(SkillTable, DisplayNames) {
  Load({SkillRow(1, 5, "30#0#0#0#" + kAroundLevels, "2#3", "点穴-一-二"),
        SkillRow(2, 6, "8#200#0#25#0#0#0#" + kAroundLevels, "2#3", "爆炸-火"),
        SkillRow(3, 0, "5#150#1#7#" + kAroundLevels, "2#3", "剑气-纵横"),
        SkillRow(4, 5, "30#0#0#0#" + kAroundLevels, "2#3", "无横线")});
  EXPECT_EQ(skills_.SkillName(1), "点穴");
  EXPECT_EQ(skills_.SkillName(2), "爆炸");
  EXPECT_EQ(skills_.SkillName(3), "剑气-纵横");
  EXPECT_EQ(skills_.SkillName(4), "无横线");
  EXPECT_EQ(skills_.SkillName(99), "");
}

TEST_F(SkillTable, LevelTexts) {
  Load({SkillRow(1, 0, "5#150#1#7#" + kAroundLevels)});
  EXPECT_EQ(skills_.SkillDesc(1, 1), "一级");
  EXPECT_EQ(skills_.SkillDesc(1, 4), "四级");
  EXPECT_EQ(skills_.SkillDesc(1, 0), "");
  EXPECT_EQ(skills_.SkillDesc(1, 5), "");
  EXPECT_EQ(skills_.SkillDesc(99, 1), "");
}

TEST_F(SkillTable, UnknownIdsAnswerEmpty) {
  Load({});
  EXPECT_EQ(skills_.SkillData(1), nullptr);
  EXPECT_FALSE(skills_.HasSkill(1));
  EXPECT_EQ(skills_.SkillIcon(1), "");
  EXPECT_EQ(EnumName(skills_.GetSkillType(1)), "");
  EXPECT_EQ(EnumName(skills_.SkillAtkType(1)), "");
  EXPECT_EQ(skills_.GetBlinkRange(1), 0);
  EXPECT_EQ(skills_.LineDamageType(1), AnimationDamageType::无伤害);
  EXPECT_EQ(skills_.DamageIntervalTime(1), 0.0f);
  EXPECT_FALSE(skills_.IsTouch(1));
  EXPECT_FALSE(skills_.IsDeadTouch(1));
  EXPECT_FALSE(skills_.IsPower(1));
  EXPECT_EQ(skills_.GetGrabSkillParam(1, 1), nullptr);
  EXPECT_EQ(skills_.GetInvisibleSkillParam(1, 1), nullptr);
  EXPECT_EQ(skills_.GetBlinkParam(1, 1), nullptr);
  EXPECT_FALSE(skills_.GetBuff(1, 1).has_value());
}

TEST_F(SkillTable, LevelLookupsTakeOnlyLevelsOneToFour) {
  Load({SkillRow(1, 0, "5#150#1#7#" + kAroundLevels), SkillRow(2, 11, "1@1@1#1@1@1#1@1@1#1@1@1")});
  const auto& d = DetailOf<AroundSkillDetail>(1);
  EXPECT_EQ(SkillManager::GetAroundSkillParam(&d, 1), &d.Param1);
  EXPECT_EQ(SkillManager::GetAroundSkillParam(&d, 0), nullptr);
  EXPECT_EQ(SkillManager::GetAroundSkillParam(&d, 5), nullptr);
  EXPECT_EQ(SkillManager::GetAroundSkillParam(nullptr, 1), nullptr);
  EXPECT_EQ(SkillManager::GetPowerSkillParam(nullptr, 1), nullptr);
  // A lookup by id for another kind finds nothing.
  EXPECT_EQ(skills_.GetBlinkParam(1, 1), nullptr);
  EXPECT_EQ(skills_.GetGrabSkillParam(2, 1), nullptr);
  EXPECT_EQ(skills_.GetBlinkRange(1), 0);
  EXPECT_EQ(skills_.LineDamageType(1), AnimationDamageType::无伤害);
}

TEST_F(SkillTable, BuffsOfTouchLineAndAroundSkills) {
  Load(
      {SkillRow(1, 0, "5#150#1#7#" + kAroundLevels), SkillRow(2, 0, "5#150#1#0#" + kAroundLevels),
       SkillRow(3, 5, "30#0#101#0#" + kAroundLevels),
       SkillRow(4, 1,
                "6#0#10#400#2#30#1#2#50#5#8#1@10@0@50@5@200#2@20@1@60@6@210#3@30@2@70@7@220#4@40@3@80@8@230"),
       SkillRow(5, 6, "8#200#0#25#0#103#0#" + kAroundLevels)});
  EXPECT_EQ(skills_.GetBuff(1, 2), (Buff{BuffType::减少攻击力, 25, 3.5f, 1}));
  // No buff type, no buff, whatever the levels hold.
  EXPECT_FALSE(skills_.GetBuff(2, 2).has_value());
  EXPECT_EQ(skills_.GetBuff(3, 1), (Buff{BuffType::中毒, 20, 3.0f, 3}));
  EXPECT_EQ(skills_.GetBuff(4, 4), (Buff{BuffType::减少移速, 8, 2.3f, 4}));
  // An explosion's buff is laid by the battle, not through GetBuff.
  EXPECT_FALSE(skills_.GetBuff(5, 1).has_value());
  EXPECT_FALSE(skills_.GetBuff(1, 0).has_value());
  EXPECT_FALSE(skills_.GetBuff(1, 5).has_value());
}

TEST(SkillManagerStatics, LineDurations) {
  LineSkillDetail line;
  line.durationTime = 35;
  line.animationDurationType = AnimationDurationType::循环播放;
  EXPECT_EQ(SkillManager::LineAnimationDurationTime(&line), 999999999.0f);
  line.animationDurationType = AnimationDurationType::持续时间;
  EXPECT_FLOAT_EQ(SkillManager::LineAnimationDurationTime(&line), 3.5f);
  line.animationDurationType = AnimationDurationType::播放一次;
  EXPECT_EQ(SkillManager::LineAnimationDurationTime(&line), 0.0f);
  EXPECT_EQ(SkillManager::LineAnimationDurationTime(nullptr), 0.0f);
}

TEST(SkillManagerStatics, Debuffs) {
  EXPECT_FALSE(SkillManager::IsDeBuff(BuffType::减少闪避));
  EXPECT_TRUE(SkillManager::IsDeBuff(BuffType::封穴));
  EXPECT_TRUE(SkillManager::IsDeBuff(BuffType::操纵));
  EXPECT_EQ(SkillManager::GetDebuffTypes(),
            (std::vector<BuffType>{BuffType::封穴, BuffType::中毒, BuffType::魅惑, BuffType::致盲,
                                   BuffType::束缚, BuffType::晕眩}));
}

TEST(SkillManagerStatics, BuffTexts) {
  struct Case {
    int type;
    std::string text;
  };
  const Case cases[] = {
      {1, "攻击力 + 10%"},
      {2, "防御力 + 10%"},
      {3, "攻速 + 10%"},
      {4, "移速 + 10%"},
      {5, "命中 + 10"},
      {6, "闪避 + 10"},
      {7, "攻击力 - 10%"},
      {8, "防御力 - 10%"},
      {9, "攻速 - 10%"},
      {10, "移速 - 10%"},
      {11, "生命恢复 - 10%"},
      {12, "命中 - 10"},
      {13, "闪避 - 10"},
      {100, "封穴: 技能无法使用"},
      {101, "中毒: 每秒失去生命 10 点"},
      {102, "魅惑: 攻击友方单位"},
      {103, "致盲: 攻击时10%的几率无法命中"},
      {104, "束缚: 受到攻击时10%的几率无法闪避"},
      {105, "晕眩: 无法行动"},
      {106, "重伤：无法获得血量恢复"},
      {107, "即死：立刻造成死亡"},
      {108, "操纵：阵亡后受到敌人控制。"},
      {0, ""},
      {14, ""},
      {20, ""},
      {109, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SkillManager::BuffDesc(static_cast<BuffType>(c.type), 10), c.text) << c.type;
  }
}

TEST_F(SkillTable, BuffPictures) {
  Load({});
  EXPECT_EQ(skills_.BuffSprite(BuffType::增加攻击力), "Textures/Battle/增加攻击");
  EXPECT_EQ(skills_.BuffSprite(BuffType::增加防御力), "Textures/Battle/增加防御");
  EXPECT_EQ(skills_.BuffSprite(BuffType::减少生命恢复), "Textures/Battle/减少恢复");
  EXPECT_EQ(skills_.BuffSprite(BuffType::操纵), "Textures/Battle/操控");
  EXPECT_EQ(skills_.BuffSprite(BuffType::即死), "");
  EXPECT_EQ(skills_.BuffSprite(BuffType::无), "");
  EXPECT_EQ(skills_.BuffSprite(static_cast<BuffType>(20)), "");
}

}  // namespace

namespace {

TEST(SkillTableLineEnds, CarriageReturnsEndingTheDetailCellAreNoText) {
  SkillManager skills;
  ASSERT_TRUE(skills.InitFromText("header\r\n" + SkillRow(1, 3, "7$10###") + "\r\n" +
                                  SkillRow(2, 3, "##1$20#2$5") + "\r\n"));
  const auto* first = dynamic_cast<const PassiveSkillDetail*>(skills.SkillData(1)->SkillDetail.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Param1.passives.size(), 1u);
  EXPECT_TRUE(first->Param4.passives.empty());
  const auto* second = dynamic_cast<const PassiveSkillDetail*>(skills.SkillData(2)->SkillDetail.get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Param4.passives, (std::vector<Passive>{{PassiveType::防御力, 5}}));
}

}  // namespace
