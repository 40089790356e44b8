#include "ui/battle/BattleScreen.h"

#include "battle/loop/Battle.h"
#include "engine/Camera.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/startup/Main.h"

namespace battle_screen {

engine::Ref<Battle> CurrentBattle() {
  engine::Ref<Main> main = Main::Existing();
  return main ? main->Battle() : nullptr;
}

bool BattlePaused() {
  engine::Ref<Battle> battle = CurrentBattle();
  return battle && battle->IsPause();
}

const Setting* Settings() {
  const Save* save = GameManager::Instance().Save();
  return save ? &save->setting : nullptr;
}

engine::Vector3 WorldToScreen(engine::Vector3 world) {
  engine::Ref<engine::Camera> camera;
  if (engine::Ref<WindowManager> windows = WindowManager::Existing()) camera = windows->Camera();
  if (!camera) camera = engine::Camera::main();
  return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace battle_screen
