#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/loop/Battle.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/skills/BattleAnimation.h"
#include "battle/support/UnitFixture.h"
#include "battle/units/BattleRole.h"
#include "data/SkillManager.h"
#include "engine/Resources.h"

namespace battle_test {

// Skills made for the tests, beside the shipped ones. Damage is true damage where a test counts HP,
// so no random spread is involved.
inline constexpr const char* kTestSkills =
    // Around, every second, 30/40/50/60 true damage within 1.
    "901,环击,,7,0,1#10,0,一#二#三#四,0#100#1#0#30@0@0@0@0#40@0@0@0@0#50@0@0@0@0#60@0@0@0@0\n"
    // Touch on a timer (a release that needs a target), any holder but a healer.
    "902,点击,,7,0,1#10,5,一#二#三#四,100#0#0#0#20@0@0@0@0#20@0@0@0@0#20@0@0@0@0#20@0@0@0@0\n"
    // Touch for healers only.
    "903,医点,,7,0,4#100,5,一#二#三#四,100#0#0#1#20@0@0@0@0#20@0@0@0@0#20@0@0@0@0#20@0@0@0@0\n"
    // A healer's touch that only lays 增加攻击力 20 for 5 s.
    "919,鼓舞,,7,0,4#100,5,一#二#三#四,100#0#1#1#0@0@0@20@500#0@0@0@20@500#0@0@0@20@500#0@0@0@20@500\n"
    // Boom on the target by chance (always), 25 true damage within 0.5.
    "904,爆击,,7,0,0#0,6,一#二#三#四,0#50#0#100#1#0#0#25@0@0@0@0#25@0@0@0@0#25@0@0@0@0#25@0@0@0@0\n"
    // Boom on death, 25 true damage within 0.5.
    "905,自爆,,7,0,0#0,6,一#二#三#四,0#50#1#0#1#0#0#25@0@0@0@0#25@0@0@0@0#25@0@0@0@0#25@0@0@0@0\n"
    // Summon three troops at a time, four at most, every second.
    "906,召唤,,7,0,1#10,2,一#二#三#四,0@21@3@4@100@10000#0@21@3@4@100@10000#0@21@3@4@100@10000#0@21@3@4@100@"
    "10000\n"
    // Grab: cooldown 8/7/6/5 s, reach 1, 10 damage.
    "907,擒拿,,7,0,0#0,9,一#二#三#四,0#800@100@10@0@0#700@100@10@0@0#600@100@10@0@0#500@100@10@0@0\n"
    // Stealth: cooldown 1 s, +50 move speed, +30 % out of stealth.
    "908,隐身,,7,0,0#0,10,一#二#三#四,1#100@50@30#90@50@30#80@50@30#70@50@30\n"
    // Blink: cooldown 5/4/3/2 s, reach 1.5.
    "909,闪身,,7,0,0#0,11,一#二#三#四,500@150@0#400@150@0#300@150@0#200@150@0\n"
    // Passive: 10/20/30/40 maximum HP.
    "910,被动,,7,0,0#0,3,一#二#三#四,0$10#0$20#0$30#0$40\n"
    // Defence, and an empowered attack every third attack.
    "911,守御,,7,0,0#0,8,一#二#三#四,20#0@20@0#0@20@0#0@20@0#0@20@0\n"
    "912,蓄力,,7,0,2#3,7,一#二#三#四,0#0#0#100#0#0#0#0@50@0@0#0@50@0@0#0@50@0@0#0@50@0@0\n"
    // A halo, an around skill every second attack on one target, one by chance, one with an unknown
    // trigger.
    "913,光环,,7,0,0#0,4,一#二#三#四,0#0#0#0#0#0#0#7$5#7$5#7$5#7$5\n"
    "914,连击,,7,0,3#2,0,一#二#三#四,0#100#1#0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0\n"
    "915,偶击,,7,0,4#15,0,一#二#三#四,0#100#1#0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0\n"
    "916,怪击,,7,0,5#1,0,一#二#三#四,0#100#1#0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0\n"
    // Around heal of 30 within 1; an empowered attack on an interval.
    "917,回春,,7,0,1#10,0,一#二#三#四,0#100#2#0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0#30@0@0@0@0\n"
    "918,蓄势,,7,0,1#10,7,一#二#三#四,0#0#0#100#0#0#1#0@50@0@0#0@50@0@0#0@50@0@0#0@50@0@0\n"
    // Line skills of 10 true damage, 5 s: one per damage kind (motion 4), a one-pass effect, a
    // looping one, and a straight line shared by one cast (counts 1, 2, 5, 0).
    "930,一次,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#0#2#50#0#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "931,间隔,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#1#2#50#0#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "932,定时,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#1#2#50#5#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "933,碰撞,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#2#2#50#0#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "934,目标,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#3#2#50#0#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "935,无伤,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#4#2#50#0#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "936,疗伤,,7,0,1#10,1,一#二#三#四,2#2#0#300#4#0#1#2#50#5#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "937,循环,,7,0,1#10,1,一#二#三#四,2#1#0#300#4#0#1#1#0#0#0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "938,剑阵,,7,0,1#10,1,一#二#三#四,1#1#0#300#0#0#0#2#50#0#3#1@10@0@0@0@0#2@10@0@0@0@0#5@10@0@0@0@0#0@10@0@"
    "0@0@0\n"
    // Healing lines of 10 a pass, two effects, that pick their units: homing, placed, following.
    "942,归元,,7,0,1#10,1,一#二#三#四,2#2#0#300#2#0#1#2#50#5#3#2@10@0@0@0@0#2@10@0@0@0@0#2@10@0@0@0@0#2@10@0@"
    "0@0@0\n"
    "943,定元,,7,0,1#10,1,一#二#三#四,2#2#0#300#3#0#1#2#50#5#3#2@10@0@0@0@0#2@10@0@0@0@0#2@10@0@0@0@0#2@10@0@"
    "0@0@0\n"
    "944,随元,,7,0,1#10,1,一#二#三#四,2#2#0#300#5#0#1#2#50#5#3#2@10@0@0@0@0#2@10@0@0@0@0#2@10@0@0@0@0#2@10@0@"
    "0@0@0\n"
    // Line skills that cannot be cast: a motion that does not exist, no animation.
    "940,乱动,,7,0,1#10,1,一#二#三#四,1#1#0#300#9#0#0#2#50#0#3#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    "941,无形,,7,0,1#10,1,一#二#三#四,0#1#0#300#0#0#0#2#50#0#3#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@0@0@0#1@10@0@"
    "0@0@0\n"
    // The same 10 true damage with a 晕眩 of 1 s.
    "939,雷击,,7,0,1#10,1,一#二#三#四,2#1#105#300#4#0#1#2#50#5#0#1@10@0@0@1@100#1@10@0@0@1@100#1@10@0@0@1@"
    "100#1@"
    "10@0@0@1@100\n";

// The unit fixture with the test skills loaded and the battle paused, so nothing moves, attacks or
// fires unless a test says so. Frames still run the battle's per-frame routines.
class SkillTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    std::optional<std::string> shipped = engine::LoadText("Datas/Skill");
    ASSERT_TRUE(shipped);
    std::string table = *shipped;
    if (!table.empty() && table.back() != '\n') table += '\n';
    ASSERT_TRUE(SkillManager::Instance().InitFromText(table + kTestSkills));
    world_->Frame();
    battle().Pause();
  }
  void TearDown() override { SkillManager::Instance().Init(); }

  // A troop with no skills of its own.
  engine::Ref<BattleRole> Ally(engine::Vector3 pos, int roleId = kTroop) {
    engine::Ref<BattleRole> unit = Actor(roleId, pos);
    unit->ClearSkills();
    return unit;
  }

  // A still, harmless enemy with this much HP and no skills.
  engine::Ref<BattleRole> Foe(engine::Vector3 pos, int hp = 1000) {
    EnemyQueueData data;
    data.roleId = kEnemy;
    data.hp = hp;
    data.atkSpeed = 100;
    engine::Ref<BattleRole> unit = battle().CreateEnemy(data, pos);
    unit->ClearSkills();
    return unit;
  }

  // An effect of animation id 2 (a 1.6 square box) cast by caster with a line skill, placed at pos.
  engine::Ref<BattleAnimation> Effect(engine::Ref<BattleRole> caster, int skillId, engine::Vector3 pos,
                                      AnimationMoveType moveType = AnimationMoveType::固定位置,
                                      engine::Ref<BattleRole> target = nullptr,
                                      engine::Vector3 direction = {}, float speed = 0,
                                      float animationTime = 5, int animationId = 2) {
    engine::Ref<BattleAnimation> effect = battle().CreateBattleAnimation("", animationId, caster, skillId, 1);
    EXPECT_TRUE(effect);
    if (effect) {
      const LineSkillDetail* detail = LineDetail(skillId);
      const DamageType damageType = detail ? detail->DamageType : DamageType::NormalDamage;
      effect->Load(moveType, BattleAnimation::WrapMode::Loop, target, pos, direction, speed, 0, 0,
                   animationTime, 10, damageType, true, 100);
    }
    return effect;
  }

  static const LineSkillDetail* LineDetail(int skillId) {
    const SkillData* skill = SkillManager::Instance().SkillData(skillId);
    return skill ? dynamic_cast<const LineSkillDetail*>(skill->SkillDetail.get()) : nullptr;
  }

  static int HpLost(const engine::Ref<BattleRole>& unit) { return unit->MaxHp() - unit->Hp(); }
};

}  // namespace battle_test
