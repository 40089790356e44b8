#include "battle/Battle.h"
#include "engine/Log.h"

void Battle::BattleWin() {
  _isPause = true;
  engine::Log("battle: won level " + std::to_string(_levelId));
}

void Battle::BattleLose() {
  _isPause = true;
  engine::Log("battle: lost level " + std::to_string(_levelId));
}
