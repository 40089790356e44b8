#include "ui/economy/ImportantLevelUpWindow.h"

#include "data/ImportantManager.h"
#include "foundation/EventManager.h"
#include "foundation/EventText.h"
#include "player/GameManager.h"
#include "ui/WindowManager.h"
#include "ui/common/SaveFeedback.h"

void ImportantLevelUpWindow::Init() {
  _attr = FindChild<engine::Text>("Content/Name/Text");
  _desc = FindChild<engine::Text>("Content/Desc");
  BindButton("Image", [this] { Hide(); });
  BindButton("Content/Btn", [this] { Btn(); });
  Hide();
}

void ImportantLevelUpWindow::Show(ImportantLevelType importantLevelType, int level) {
  _importantLevelType = importantLevelType;
  _level = level;
  const ImportantManager& importants = ImportantManager::Instance();
  const ::ImportantData* next = importants.ImportantData(importantLevelType, level + 1);
  if (!next) return;
  if (_attr) _attr->SetText(ImportantManager::ImportantAttrText(importantLevelType, next->ImportantValue));
  if (_desc) _desc->SetText(importants.ImportantConsumeText(*next));
  SetVisible(true);
}

void ImportantLevelUpWindow::Hide() {
  SetVisible(false);
}

// ImportantLevelUp tests the money and the items itself, with its own toasts.
void ImportantLevelUpWindow::Btn() {
  GameManager& game = GameManager::Instance();
  WindowManager& windows = WindowManager::Instance();
  switch (game.AbleImportantLevelUp(_importantLevelType, _level)) {
    case ImportantState::未解锁:
      return windows.Prompt("属性尚未解锁，无法升级");
    case ImportantState::已达上限:
      return windows.Prompt("属性已达上限，无法升级");
    case ImportantState::可升级:
      break;
  }
  if (!game.ImportantLevelUp(_importantLevelType)) return;
  EventManager::Instance().Emit(EventText::ImportantLevelUpClick);
  Hide();
  SaveGameOrTell();
}
