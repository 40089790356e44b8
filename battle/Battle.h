#pragma once

#include "battle/BattleType.h"
#include "data/GameEnums.h"
#include "engine/Component.h"

// The battle controller on the main scene's child "Battle". So far only its set-up: paused and
// hidden until a battle begins; the battle itself is not built yet.
class Battle : public engine::Component {
 public:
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

 private:
  BattleType _battleType = BattleType::正常;
  int _guajiBattleCount = 0;
  bool _isPause = true;
  int _levelId = 0;
  LevelItemType _levelItemType = LevelItemType::关卡;
};

// Makes Battle available to scenes by its type name.
void RegisterBattleComponents();
