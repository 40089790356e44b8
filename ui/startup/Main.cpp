#include "ui/startup/Main.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "player/SaveManager.h"
#include "ui/WindowManager.h"
#include "ui/startup/StartupStatus.h"

void Main::Awake() {
  UnitySingleton<Main>::Awake();
  if (!IsInstance()) return;
  engine::Ref<engine::GameObject> battleObject = owner().Find("Battle");
  _battle = battleObject ? battleObject->GetComponent<::Battle>() : nullptr;
  if (!_battle) {
    ReportStartupFailure("\"Scenes/Main\": Main has no child \"Battle\" with the battle controller");
    return;
  }
  _battle->Init();
  WindowManager::Instance().ShowMenu();
}

void Main::BattleBegin(int levelId, LevelItemType levelItemType, BattleType battleType) {
  WindowManager::Instance().MainHide();
  _battle->Begin(levelId, levelItemType, battleType, 0);
}

void Main::BattleEnd() {
  WindowManager& windows = WindowManager::Instance();
  windows.MainShow();
  _battle->Close();
  engine::Time::SetTimeScale(1);
  windows.MainRefresh();
  SaveManager::Instance().Save();
}
