#pragma once

#include "battle/loop/Battle.h"
#include "battle/loop/BattleType.h"
#include "data/GameEnums.h"
#include "engine/Ref.h"
#include "foundation/UnitySingleton.h"

// The main scene's driver: sets up the battle controller on its child "Battle" (paused and
// hidden), opens the title menu, and is the one place through which a battle starts and ends.
class Main : public UnitySingleton<Main> {
 public:
  void Awake() override;

  engine::Ref<::Battle> Battle() const { return _battle; }

  void BattleBegin(int levelId, LevelItemType levelItemType, BattleType battleType);
  // Back to the base screen: the battle closed, normal speed, the game saved.
  void BattleEnd();

 private:
  engine::Ref<::Battle> _battle;
};
