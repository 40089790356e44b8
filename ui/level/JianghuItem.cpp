#include "ui/level/JianghuItem.h"

#include <string>

#include "data/JianghuManager.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"

void JianghuItem::Init() {
  _jianghuText = FindChild<engine::Text>("Text");
  _lock = FindChild("Icon");
  BindButton("", [this] { Click(); });
}

void JianghuItem::Show(int jianghuId) {
  _jianghuId = jianghuId;
  if (_jianghuText) _jianghuText->SetText(JianghuManager::Instance().JianghuName(jianghuId));
  if (_lock) _lock->SetActive(IsLocked());
  SetVisible(true);
}

void JianghuItem::Click() {
  if (!IsLocked()) return WindowManager::Instance().LevelWindowShow(_jianghuId, LevelItemType::江湖);
  const JianghuData* data = JianghuManager::Instance().GetJianghuData(_jianghuId);
  WindowManager::Instance().Prompt("防守第" + std::to_string(data ? data->level : 0) + "波成功后解锁");
}

// Against the last main-line wave cleared (0 before any).
bool JianghuItem::IsLocked() const {
  const Save* save = GameManager::Instance().Save();
  const int last = save && !save->overLevels.empty() ? save->overLevels.back() : 0;
  return JianghuManager::Instance().IsLock(_jianghuId, last);
}
