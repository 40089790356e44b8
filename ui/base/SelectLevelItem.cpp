#include "ui/base/SelectLevelItem.h"

#include <string>

#include "ui/WindowManager.h"

void SelectLevelItem::Init() {
  _levelText = FindChild<engine::Text>("Text");
  _face = FindChild("Face");
  BindButton("", [this] { Click(); });
}

void SelectLevelItem::Show(int level) {
  _level = level;
  if (_levelText) _levelText->SetText(level <= 0 ? std::string() : "第" + std::to_string(level) + "波");
  if (_face) _face->SetActive(level > 0);
}

// The picker stays open behind the level window.
void SelectLevelItem::Click() {
  if (_level <= 0) return;
  WindowManager::Instance().LevelWindowShow(_level, LevelItemType::关卡);
}
