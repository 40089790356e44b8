#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/loop/Battle.h"
#include "battle/loop/EnemyQueueData.h"
#include "battle/progress/BattleRoleExperience.h"
#include "battle/progress/ChooseSkill.h"
#include "battle/support/BattleHarness.h"
#include "battle/support/BattleTestSupport.h"
#include "battle/units/BattleRole.h"
#include "data/Item.h"
#include "data/YuanzhuData.h"
#include "platform/DataFolder.h"
#include "player/GameManager.h"
#include "player/Save.h"
#include "player/SaveManager.h"
#include "support/ScratchDir.h"

namespace progress_test {

// What the battle asked of its screen at level-ups and at the end.
class ProgressView : public battle_test::CapturedView {
 public:
  struct Offer {
    std::vector<ChooseSkill> chooseSkills;
    bool showAd = false;
  };
  struct Result {
    BattleResult battleResult{};
    int experience = 0;
    int jinqian = 0;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<BattleRoleExperience> experiences;
  };

  void ShowChooseSkill(const std::vector<ChooseSkill>& chooseSkills, bool showAd) override {
    offers.push_back({chooseSkills, showAd});
  }
  void HideChooseSkill() override { ++hides; }
  void RefreshChooseSkill() override { ++iconRefreshes; }
  void RefreshBattleExperience(float value) override { experienceFills.push_back(value); }
  void ShowBattleWin(BattleResult battleResult, int experience, int jinqian,
                     const std::vector<std::shared_ptr<Item>>& items,
                     const std::vector<BattleRoleExperience>& experiences) override {
    results.push_back({battleResult, experience, jinqian, items, experiences});
  }
  void ShowGuajiSummary(const std::string& summary) override { summaries.push_back(summary); }
  void ShowJoinXiake(const std::vector<JoinData>& joinDatas) override { joins.push_back(joinDatas); }

  std::vector<Offer> offers;
  int hides = 0;
  int iconRefreshes = 0;
  std::vector<float> experienceFills;
  std::vector<Result> results;
  std::vector<std::string> summaries;
  std::vector<std::vector<JoinData>> joins;
};

// Heroes of the shipped role table: 2 has four plain skills and a plain talent, 8 a halo talent
// (skill 217: every own unit +5 of passives 7 and 8).
constexpr int kPlainHero = 2;
constexpr int kHaloTalentHero = 8;
// The starting troop and a wave enemy.
constexpr int kTroop = 21;
constexpr int kEnemy = 52;

// One battle in a world of its own: the shipped tables unless a test gives its own levels, the
// saved game in a scratch folder, and the screen recorded. The formation is emptied unless the
// test's edit fills it, so the field holds only the units a test places.
class ProgressTest : public ::testing::Test {
 protected:
  struct Setup {
    std::string levels = battle_test::LevelTable(1, {{.minute = 9}});
    int levelId = 1;
    LevelItemType levelItemType = LevelItemType::关卡;
    BattleType battleType = BattleType::正常;
    std::function<void(Save&)> editSave;
    // Runs once the world stands, before the battle begins.
    std::function<void()> beforeBegin;
  };

  void Start(const Setup& setup) {
    SaveManager::Instance().SetFolder(platform::DataFolder(test_support::ScratchDir("progress")));
    battle_harness::Options options;
    options.levels = setup.levels;
    options.levelId = setup.levelId;
    options.levelItemType = setup.levelItemType;
    options.battleType = setup.battleType;
    options.autoLevelUp = false;
    options.editSave = [edit = setup.editSave](Save& save) {
      save.battleRoleIds = {0, 0, 0, 0, 0};
      // Idle battles recruit by themselves; nothing here wants money spent on troops.
      for (const std::shared_ptr<Budui>& budui : save.buduis) budui->autoZhaomu = false;
      if (edit) edit(save);
    };
    world_ = std::make_unique<battle_harness::World>(options);
    ASSERT_TRUE(world_->ok());
    view_ = std::make_unique<ProgressView>();
    if (setup.beforeBegin) setup.beforeBegin();
    world_->Begin();
  }
  void Start() { Start(Setup{}); }

  void TearDown() override {
    view_.reset();
    world_.reset();
  }

  Battle& battle() { return world_->battle(); }
  Save& save() { return world_->save(); }
  ProgressView& view() { return *view_; }

  // A reinforcement holding up to four skills at level 1.
  engine::Ref<BattleRole> Yuanzhu(int roleId, std::array<int, 4> skills = {}) {
    YuanzhuData data;
    data.RoleId = roleId;
    data.Hp = 100;
    data.AtkSpeed = 100;
    data.SkillId1 = skills[0];
    data.SkillId2 = skills[1];
    data.SkillId3 = skills[2];
    data.SkillId4 = skills[3];
    engine::Ref<BattleRole> unit = battle().CreateActor(roleId, 1, BattleRoleType::援兵, {0, -3, 0}, &data);
    battle().Actors().push_back(unit);
    return unit;
  }

  engine::Ref<BattleRole> Enemy() {
    EnemyQueueData data;
    data.roleId = kEnemy;
    data.hp = 100;
    data.atkSpeed = 100;
    return battle().CreateEnemy(data, {0, 3, 0});
  }

  engine::Ref<BattleRole> Troop(int roleId = kTroop) {
    engine::Ref<BattleRole> unit = battle().CreateActor(roleId, 1, BattleRoleType::小兵, {0, -3, 0}, nullptr);
    battle().Actors().push_back(unit);
    return unit;
  }

  std::unique_ptr<battle_harness::World> world_;
  std::unique_ptr<ProgressView> view_;
};

}  // namespace progress_test
