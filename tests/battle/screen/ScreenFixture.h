#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/loop/Battle.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "player/Save.h"
#include "ui/WindowManager.h"
#include "ui/battle/BattleWindow.h"

namespace screen_test {

constexpr const char* kScreen = "Battle/BattleWindow";
constexpr int kTroop = 21;
constexpr int kEnemy = 52;

// The whole game booted headless (canvas, camera 5 units high over a 1080 x 1920 screen) with a
// battle running on a level where nothing spawns for nine minutes; units are placed by hand.
class BattleScreenTest : public ::testing::Test {
 protected:
  // Screen pixels of a world point: 192 pixels per world unit, the origin at the screen's centre.
  // Overlay widgets are drawn in tree order: only x and y of theirs are compared.
  static engine::Vector3 Screen(engine::Vector3 world) {
    return {540 + 192 * world.x, 960 + 192 * world.y, world.z + 10};
  }

  void SetUp() override {
    Start([](Save&) {});
  }

  void Start(const std::function<void(Save&)>& editSave, int levelId = 1) {
    battle_harness::Options options;
    options.backend = backend_;
    options.levelId = levelId;
    options.levels = battle_test::LevelTable(levelId, {{.minute = 9}});
    options.autoLevelUp = false;
    options.editSave = editSave;
    world_ = std::make_unique<battle_harness::World>(options);
    ASSERT_TRUE(world_->ok());
    driver_ = std::make_unique<engine::Driver>(engine::Engine::Current());
    world_->Begin();
    world_->Frame();
    screen_ = WindowManager::Instance().BattleWindow();
    ASSERT_TRUE(screen_);
  }

  Battle& battle() { return world_->battle(); }
  BattleWindow& screen() { return *screen_; }
  engine::Driver& driver() { return *driver_; }

  engine::Ref<BattleRole> Actor(engine::Vector3 pos, BattleRoleType type = BattleRoleType::小兵) {
    engine::Ref<BattleRole> unit = battle().CreateActor(kTroop, 1, type, pos, nullptr);
    battle().Actors().push_back(unit);
    return unit;
  }
  engine::Ref<BattleRole> Enemy(engine::Vector3 pos, int hp = 100) {
    EnemyQueueData data;
    data.roleId = kEnemy;
    data.hp = hp;
    data.atk = 7;
    data.atkSpeed = 100;
    data.speed = 50;
    data.RoleType = BattleRoleType::小兵;
    return battle().CreateEnemy(data, pos);
  }

  engine::Ref<engine::GameObject> Find(const std::string& path) {
    return driver_->Resolve(std::string(kScreen) + "/" + path);
  }
  int Children(const std::string& layer) { return Find(layer)->childCount(); }
  bool Visible(const std::string& path) { return driver_->IsVisible(std::string(kScreen) + "/" + path); }
  std::string TextOf(const std::string& path) {
    return driver_->ReadText(std::string(kScreen) + "/" + path).value_or("?");
  }

  // Null unless a test draws the screen.
  battle_harness::BackendKind backend_ = battle_harness::BackendKind::Null;
  std::unique_ptr<battle_harness::World> world_;
  // Made on the world's engine.
  std::unique_ptr<engine::Driver> driver_;
  engine::Ref<BattleWindow> screen_;
};

}  // namespace screen_test
