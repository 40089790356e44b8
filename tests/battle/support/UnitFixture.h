#pragma once

#include <gtest/gtest.h>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleFsm.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "data/YuanzhuData.h"
#include "engine/GameObject.h"
#include "player/Save.h"

namespace battle_test {

// Shipped roles: a melee troop (range 0.5), a healer troop (range 2.5), a melee wave enemy.
constexpr int kTroop = 21;
constexpr int kHealer = 25;
constexpr int kEnemy = 52;

// A running battle with nothing on the field (an empty formation) and nothing due for nine minutes;
// units are placed by hand.
class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle_harness::Options options;
    options.levels = LevelTable(1, {{.minute = 9}});
    options.editSave = [](Save& save) { save.battleRoleIds = {}; };
    world_ = std::make_unique<battle_harness::World>(options);
    ASSERT_TRUE(world_->ok());
    world_->Begin();
  }

  Battle& battle() { return world_->battle(); }

  engine::Ref<BattleRole> Actor(int roleId, engine::Vector3 pos, BattleRoleType type = BattleRoleType::小兵) {
    engine::Ref<BattleRole> unit = battle().CreateActor(roleId, 1, type, pos, nullptr);
    battle().Actors().push_back(unit);
    return unit;
  }

  // A reinforcement with these stats (attributes not converted).
  engine::Ref<BattleRole> Yuanzhu(int roleId, engine::Vector3 pos, int hp) {
    YuanzhuData data;
    data.RoleId = roleId;
    data.Hp = hp;
    data.Atk = 10;
    data.AtkSpeed = 100;
    data.Speed = 50;
    engine::Ref<BattleRole> unit = battle().CreateActor(roleId, 1, BattleRoleType::援兵, pos, &data);
    battle().Actors().push_back(unit);
    return unit;
  }

  engine::Ref<BattleRole> Enemy(engine::Vector3 pos, int hp = 100, BattleRoleType type = BattleRoleType::小兵,
                                int roleId = kEnemy) {
    EnemyQueueData data;
    data.roleId = roleId;
    data.hp = hp;
    data.atkSpeed = 100;
    data.speed = 50;
    data.RoleType = type;
    return battle().CreateEnemy(data, pos);
  }

  // Moves a unit and registers it in the cell under it.
  void Place(const engine::Ref<BattleRole>& unit, engine::Vector3 pos) {
    unit->owner().SetPosition(pos);
    battle().SetBattleInGird(*unit);
  }

  BattleFsm& Fsm(const engine::Ref<BattleRole>& unit) { return *unit->battleFsm; }

  std::unique_ptr<battle_harness::World> world_;
};

}  // namespace battle_test
