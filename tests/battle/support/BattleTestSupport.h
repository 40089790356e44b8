#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/loop/Battle.h"
#include "battle/loop/BattleView.h"
#include "battle/support/BattleHarness.h"
#include "data/SkillManager.h"
#include "player/PlayerFeedback.h"

namespace battle_test {

// One spawn entry of a "Level" row: Minute^Second^Interval(/100)^RoleId^Hp^Atk^Def^AtkSpeed^Speed^
// Hit^Dodge^Circle^CircleDef^Count^IsBoss^Exp(/100)^Jinqian(/100)^four skills^four levels^
// CirclePower^CirclePowerDef^AtkInvertal(/100).
struct Spawn {
  int minute = 0;
  int second = 0;
  int intervalHundredths = 100;
  int roleId = 52;
  int hp = 50;
  int atk = 0;
  int speed = 0;
  int count = 1;
  bool boss = false;
  int skillId1 = 0;
  int skillLv1 = 0;
};

inline std::string EntryText(const Spawn& s) {
  auto n = [](int v) { return std::to_string(v); };
  return n(s.minute) + "^" + n(s.second) + "^" + n(s.intervalHundredths) + "^" + n(s.roleId) + "^" + n(s.hp) +
         "^" + n(s.atk) + "^0^100^" + n(s.speed) + "^0^0^0^0^" + n(s.count) + "^" + (s.boss ? "1" : "0") +
         "^0^0^" + n(s.skillId1) + "^0^0^0^" + n(s.skillLv1) + "^0^0^0^0^0^0";
}

// A "Level" table whose level `levelId` has these spawn entries (and no rewards or reinforcements).
inline std::string LevelTable(int levelId, const std::vector<Spawn>& spawns) {
  std::string entries;
  for (const Spawn& spawn : spawns) {
    if (!entries.empty()) entries += "#";
    entries += EntryText(spawn);
  }
  return "LevelId,LevelName,levelDesc,buildId,LevelItems,RewardDatas,YuanzhuDatas,join,DuihuanIds\n" +
         std::to_string(levelId) + ",测试,,0," + entries + ",,,0,\n";
}

// The lowest id of a Halo skill in the shipped skill table; 0 when there is none. The table is
// loaded here: a test run on its own has loaded nothing yet, and another may have left its own.
inline int FirstHaloSkillId() {
  if (!SkillManager::Instance().Init()) return 0;
  for (int id = 1; id < 10000; ++id) {
    const SkillData* skill = SkillManager::Instance().SkillData(id);
    if (skill && skill->SkillType == SkillType::Halo) return id;
  }
  return 0;
}

// Toasts the battle raises, in order.
class CapturedFeedback : public PlayerFeedback {
 public:
  CapturedFeedback() { Install(this); }
  ~CapturedFeedback() override { Install(nullptr); }
  void Prompt(const std::string& content) override { prompts.push_back(content); }
  void Error(const std::string& content) override { prompts.push_back(content); }
  void Dialog(const std::string&) override {}
  void MainRefresh() override {}
  std::vector<std::string> prompts;
};

// What the battle asked of its screen.
class CapturedView : public BattleView {
 public:
  CapturedView() { Install(this); }
  ~CapturedView() override { Install(nullptr); }
  void Show() override { ++shows; }
  void BattleEnd() override { ++battleEnds; }
  void RefreshJiasu() override { ++jiasuRefreshes; }
  void CloseJiasuWindow() override { ++jiasuWindowCloses; }
  void ShowDamageItem(engine::Vector3, DamageItemType type, std::string_view value) override {
    numbers.push_back({type, std::string(value)});
  }
  void ShowBattleRoleWindow(engine::Ref<BattleRole> battleRole) override {
    roleWindows.push_back(battleRole);
  }
  void ShowSelectRoleWindow(const std::vector<engine::Ref<BattleRole>>& battleRoles) override {
    pickers.push_back(battleRoles);
  }
  void RefreshChooseBuduiWindow() override { ++buduiRefreshes; }

  struct Number {
    DamageItemType type;
    std::string value;
  };
  int shows = 0;
  int battleEnds = 0;
  int jiasuRefreshes = 0;
  int jiasuWindowCloses = 0;
  int buduiRefreshes = 0;
  std::vector<Number> numbers;
  std::vector<engine::Ref<BattleRole>> roleWindows;
  std::vector<std::vector<engine::Ref<BattleRole>>> pickers;
};

}  // namespace battle_test
