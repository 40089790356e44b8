#include "battle/Battle.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void Battle::Init() {
  _isPause = true;
  Hide();
}

void Battle::Begin(int levelId, LevelItemType levelItemType, BattleType battleType, int guajiCount) {
  _levelId = levelId;
  _levelItemType = levelItemType;
  _battleType = battleType;
  _guajiBattleCount = guajiCount + 1;
  engine::LogWarning("battle: level " + std::to_string(levelId) + " cannot be fought yet");
}

void Battle::Close() {
  owner().SetActive(false);
}

void Battle::Hide() {
  owner().SetActive(false);
}

void RegisterBattleComponents() {
  engine::RegisterComponent<Battle>("Battle");
}
