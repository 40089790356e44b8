#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "battle/loop/Battle.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/units/BattleRole.h"
#include "data/ImportantManager.h"
#include "data/Passive.h"
#include "data/RoleManager.h"
#include "data/YuanzhuData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "player/GameManager.h"
#include "player/SaveManager.h"

namespace units_test {

// Roles with round numbers (growth columns in hundredths):
// 1 a swordsman (剑, interval 5): 1000 HP, attack 100, defence 50, reach 1.5, speed 100, sect 3,
//   growth 2.0 / 1.0 / 1.0 per level;
// 2 the same but a puppet (傀儡), sect 5; 3 a healer (医术, interval 15), female, sect 3;
// 4 a plain troop with no growth, sect 0.
inline constexpr std::string_view kRoles =
    "roleId,roleName,gender,roleIcon,rolePrefab,menpaiId,talentId,atkType,damageFrame,hp,atk,def,unused,"
    "atkRange,speed,throwId,roleType,zhaomuJinqian,xunlianItemId,liliangUp,tipoUp,shenfaUp,skill1,skill2,"
    "skill3,skill4,hit,dodge,circle,circleDef\n"
    "1,甲,0,甲,Jia,3,0,1,4,1000,100,50,0,150,100,7,1,0,0,200,100,100,0,0,0,0,30,40,50,60\n"
    "2,乙,2,乙,Yi,5,0,1,4,1000,100,50,0,150,100,0,1,0,0,200,100,100,0,0,0,0,0,0,0,0\n"
    "3,丙,1,丙,Bing,3,0,6,4,1000,100,50,0,250,100,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "4,丁,0,丁,Ding,0,0,0,4,1000,100,50,0,100,100,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0\n";

// Base upgrades: level 1 of each troop track adds 12.5 HP, 2.5 attack, 1.5 defence and 0.5 attack
// speed per unit level; the base's own tracks add 55.5 HP and 4.25 defence.
inline constexpr std::string_view kImportant =
    "ImportantId,UnlockLevel,ImportantLevelType,ImportantValue,Jinqian,Yuanbao,ItemId1,ItemCount1,ItemId2,"
    "ItemCount2,ItemId3,ItemCount3\n"
    "1,0,0,0,0,0,0,0,0,0,0,0\n2,0,0,5550,0,0,0,0,0,0,0,0\n"
    "3,0,1,0,0,0,0,0,0,0,0,0\n4,0,1,425,0,0,0,0,0,0,0,0\n"
    "5,0,4,0,0,0,0,0,0,0,0,0\n6,0,4,1250,0,0,0,0,0,0,0,0\n"
    "7,0,5,0,0,0,0,0,0,0,0,0\n8,0,5,250,0,0,0,0,0,0,0,0\n"
    "9,0,6,0,0,0,0,0,0,0,0,0\n10,0,6,150,0,0,0,0,0,0,0,0\n"
    "11,0,7,0,0,0,0,0,0,0,0,0\n12,0,7,50,0,0,0,0,0,0,0,0\n";

// A wave entry with these base stats, attack speed 100 and speed 100.
inline EnemyQueueData Wave(int hp, int atk, int def) {
  EnemyQueueData q;
  q.roleId = 4;
  q.hp = hp;
  q.atk = atk;
  q.def = def;
  q.atkSpeed = 100;
  q.speed = 100;
  return q;
}

// A battle controller with its children and grid, a new saved game, and units made from the roles
// above. The game random stream is scripted so draws can be chosen.
class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RoleManager::Instance().InitFromText(kRoles));
    ASSERT_TRUE(ImportantManager::Instance().InitFromText(kImportant));
    GameManager::Instance().SetSave(SaveManager::Instance().CreateNewSave());
    const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Battle");
    engine::GameObject::Create("Actor", root);
    engine::GameObject::Create("Enemy", root);
    battle = root->AddComponent<Battle>();
    battle->LoadGrids();
  }
  void TearDown() override { GameManager::Instance().SetSave(nullptr); }
  static void TearDownTestSuite() {
    // Later suites of this program expect the shipped tables.
    RoleManager::Instance().Init();
    ImportantManager::Instance().Init();
  }

  // A unit created under the battle, placed, registered in its cell and put in its side's list.
  engine::Ref<BattleRole> Unit(Camp camp, engine::Vector3 pos, int roleId = 4, int lv = 0,
                               BattleRoleType roleType = BattleRoleType::小兵, BattleRoleObj obj = nullptr) {
    const engine::Ref<engine::GameObject> parent =
        battle->owner().Find(camp == Camp::我方 ? "Actor" : "Enemy");
    const engine::Ref<engine::GameObject> object = engine::GameObject::Create("Unit", parent);
    object->SetPosition(pos);
    engine::Ref<BattleRole> unit = object->AddComponent<BattleRole>();
    unit->Init(roleId, lv, camp, roleType, obj);
    battle->SetBattleInGird(*unit);
    (camp == Camp::我方 ? battle->Actors() : battle->Enemies()).push_back(unit);
    return unit;
  }
  engine::Ref<BattleRole> Actor(engine::Vector3 pos, int roleId = 4) { return Unit(Camp::我方, pos, roleId); }
  engine::Ref<BattleRole> Enemy(engine::Vector3 pos, int roleId = 4) { return Unit(Camp::敌方, pos, roleId); }

  // A wave enemy with these base stats (attributes not converted).
  engine::Ref<BattleRole> WaveEnemy(const EnemyQueueData& q, engine::Vector3 pos = {0, 0, 0}) {
    return Unit(Camp::敌方, pos, q.roleId, 0, q.RoleType, &q);
  }

  static void Give(BattleRole& unit, PassiveType type, int value) { unit.AddPassive(Passive{type, value}); }
  static void Wound(BattleRole& unit, int hp) { unit.AddHp(-hp, nullptr); }

  engine::Engine engine;
  engine::ScriptedRandom random{1};
  engine::ScopedRandomOverride randomOverride{random};
  engine::Ref<Battle> battle;
};

}  // namespace units_test
