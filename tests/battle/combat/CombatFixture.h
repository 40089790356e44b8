#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleView.h"
#include "battle/units/BattleRole.h"
#include "data/Passive.h"
#include "data/RoleManager.h"
#include "data/SkillManager.h"
#include "data/ThrowManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/UnityUtils.h"

namespace combat_test {

// Roles with round numbers: 1 a swordsman (剑), 2 the same but female, 3 an archer (暗器) with
// projectile 1, 4 a beast (sect 31). Each has 1000 HP, attack 100, defence 0 and reach 1.0; level 0
// leaves every attribute at 0, so derived stats equal the row plus passives.
inline constexpr std::string_view kRoles =
    "roleId,roleName,gender,roleIcon,rolePrefab,menpaiId,talentId,atkType,damageFrame,hp,atk,def,unused,"
    "atkRange,speed,throwId,roleType,zhaomuJinqian,xunlianItemId,liliangUp,tipoUp,shenfaUp,skill1,skill2,"
    "skill3,skill4,hit,dodge,circle,circleDef\n"
    "1,甲,0,甲,Jia,1,0,1,5,1000,100,0,0,100,100,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "2,乙,1,乙,Yi,1,0,1,5,1000,100,0,0,100,100,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "3,丙,0,丙,Bing,1,0,4,5,1000,100,0,0,300,100,1,2,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "4,丁,0,丁,Ding,31,0,0,5,1000,100,0,0,100,100,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0\n";

// Skills: 901 blocks every hit, 902 sends back 50 % and heals 100 % of a critical hit, 903 pulls
// an attacker within 2.0 in and counters at 100 %, 904 an empowered attack (forced critical, +50 %
// of attack, a 3 s 减少攻速 of 20 on the target), 905 poisons and charms the attacker.
inline constexpr std::string_view kSkills =
    "SkillId,SkillName,SkillIcon,SkillAtkType,SkillGenderType,SkillTrigger,SkillType,Desc,Detail\n"
    "901,挡,挡,7,0,0#0,8,a#b#c#d,100#6@100@0#6@100@0#6@100@0#6@100@0\n"
    "902,返,返,7,0,0#0,8,a#b#c#d,100#3@50@0#3@50@0#3@50@0#3@50@0\n"
    "903,拉,拉,7,0,0#0,8,a#b#c#d,100#7@200@100#7@200@100#7@200@100#7@200@100\n"
    "904,破,破,7,0,0#0,7,a#b#c#d,0#1#9#100#0#0#0#0@50@20@300#0@50@20@300#0@50@20@300#0@50@20@300\n"
    "905,毒,毒,7,0,0#0,8,a#b#c#d,100#1@10@300#1@10@300#1@10@300#1@10@300\n"
    "906,恢,恢,7,0,0#0,8,a#b#c#d,100#5@100@0#5@100@0#5@100@0#5@100@0\n";

inline constexpr std::string_view kThrows = "throwId,throwSprite,speed\n1,箭矢,500\n";

// One number or word the battle showed.
struct Shown {
  engine::Vector3 position;
  DamageItemType type;
  std::string value;
};

class RecordingView : public BattleView {
 public:
  void ShowDamageItem(engine::Vector3 position, DamageItemType type, std::string_view value) override {
    shown.push_back({position, type, std::string(value)});
  }
  void ShowSkill(const BattleRole& /*battleRole*/, std::string_view skillName) override {
    skills.emplace_back(skillName);
  }
  bool Showed(DamageItemType type, std::string_view value) const {
    for (const Shown& s : shown) {
      if (s.type == type && s.value == value) return true;
    }
    return false;
  }
  int Count(DamageItemType type) const {
    int n = 0;
    for (const Shown& s : shown) n += s.type == type ? 1 : 0;
    return n;
  }

  std::vector<Shown> shown;
  std::vector<std::string> skills;
};

// A battle controller with its children and grid, and units made from the roles above. The game
// random stream is scripted: tests push the rolls a case needs (a damage spread of Value() 0.5 is
// exactly the formula's damage).
class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RoleManager::Instance().InitFromText(kRoles));
    ASSERT_TRUE(SkillManager::Instance().InitFromText(kSkills));
    ASSERT_TRUE(ThrowManager::Instance().InitFromText(kThrows));
    BattleView::Install(&view);
    const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Battle");
    for (const char* child : {"Actor", "Enemy", "Throw", "Animation"})
      engine::GameObject::Create(child, root);
    battle = root->AddComponent<Battle>();
    battle->LoadGrids();
    battle->InitThrows();
  }
  void TearDown() override { BattleView::Install(nullptr); }

  engine::Ref<BattleRole> Unit(Camp camp, engine::Vector3 pos, int roleId = 1,
                               BattleRoleType roleType = BattleRoleType::小兵) {
    const engine::Ref<engine::GameObject> parent =
        battle->owner().Find(camp == Camp::我方 ? "Actor" : "Enemy");
    const engine::Ref<engine::GameObject> object = engine::GameObject::Create("Unit", parent);
    object->SetPosition(pos);
    engine::Ref<BattleRole> unit = object->AddComponent<BattleRole>();
    unit->Init(roleId, 0, camp, roleType, nullptr);
    battle->SetBattleInGird(*unit);
    (camp == Camp::我方 ? battle->Actors() : battle->Enemies()).push_back(unit);
    return unit;
  }
  static void Give(BattleRole& unit, PassiveType type, int value) { unit.AddPassive(Passive{type, value}); }
  // Rolls of UnityUtils::IsInRate and other integer draws, in order.
  void Rolls(std::initializer_list<int> values) {
    for (int v : values) random.PushInt(v);
  }
  // Spreads of Battle::DamageValue: Value() 0 is -5 %, 0.5 none, 1 +5 %.
  void Spreads(std::initializer_list<float> values) {
    for (float v : values) random.PushFloat(v);
  }

  engine::Engine engine;
  engine::ScriptedRandom random{1};
  engine::ScopedRandomOverride randomOverride{random};
  RecordingView view;
  engine::Ref<Battle> battle;
};

}  // namespace combat_test
