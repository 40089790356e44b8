#include "ui/common/SaveFeedback.h"

#include "player/SaveManager.h"
#include "ui/WindowManager.h"

void SaveGameOrTell() {
  SaveManager& saves = SaveManager::Instance();
  if (saves.Save()) return;
  WindowManager::Instance().Error("保存失败：" + saves.LastError());
}
