#pragma once

#include "battle/BattleType.h"
#include "data/GameEnums.h"
#include "engine/Component.h"

// The battle controller on the main scene's child "Battle". Its methods are split across files by
// concern; each block below lists the methods of one file.
class Battle : public engine::Component {
 public:
  // ---- set-up, waves, spawning, loop, recruiting, tear-down (Battle.cpp, BattleWaves.cpp) ----
  void Init();
  void Begin(int levelId, LevelItemType levelItemType, BattleType battleType, int guajiCount);
  void Close();
  void Hide();

  void Pause() { _isPause = true; }
  void Continue() { _isPause = false; }
  bool IsPause() const { return _isPause; }

  int LevelId() const { return _levelId; }
  LevelItemType GetLevelItemType() const { return _levelItemType; }
  BattleType GetBattleType() const { return _battleType; }

  // ---- grid and spatial queries (BattleGridQueries.cpp) ----

  // ---- combat resolution (BattleCombat.cpp) ----

  // ---- attack actions and projectiles (BattleAttack.cpp) ----

  // ---- skill triggers and releases (BattleSkills.cpp, BattleSkillRelease.cpp, BattleLineSkills.cpp) ----

  // ---- level-up choice and halos (BattleLevelUp.cpp, BattleHalo.cpp) ----

  // ---- death, rebirth, recall, summons, control (BattleDeath.cpp) ----

  // ---- results, rewards, idle mode (BattleResults.cpp) ----

 private:
  // ---- state of set-up, waves and loop ----
  BattleType _battleType = BattleType::正常;
  int _guajiBattleCount = 0;
  bool _isPause = true;
  int _levelId = 0;
  LevelItemType _levelItemType = LevelItemType::关卡;

  // ---- state of the grid ----

  // ---- state of combat, attacks and projectiles ----

  // ---- state of skills ----

  // ---- state of level-up and halos ----

  // ---- state of death, rebirth and summons ----

  // ---- state of results ----
};

// Makes Battle available to scenes by its type name.
void RegisterBattleComponents();
